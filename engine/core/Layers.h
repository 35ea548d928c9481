// Layer masks shared by rendering and collision queries: bit n stands for
// the objects on layer n.
#pragma once
#include <cstdint>

namespace engine {

constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << uint32_t(layer)) : 0u; }

}  // namespace engine
