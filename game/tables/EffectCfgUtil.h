// Decoders for the encoded cells of the effect tables: ";"-separated lists
// read up to the first "None", "x|y|z" offsets and the "x;z" selector offset.
// Pure functions: they never throw; a bad item ends the list and, when asked,
// the fault is described so the content checker can report it.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace EffectCfgUtil {
// "1;2;None;4" -> {1, 2}; "None" and "" -> {}.
std::vector<int32_t> ConvertStrArrayToInt(std::string_view cell, std::string* fault = nullptr);
std::vector<float> ConvertStrArrayToFloat(std::string_view cell, std::string* fault = nullptr);
// "x;z" -> (x, 0, z); zero when the list has fewer than two items.
engine::Vec3 GetSelectorOffset(std::string_view cell, std::string* fault = nullptr);
// "0|0.2|0;1|0|1" -> two offsets; "None" and "" -> {}.
std::vector<engine::Vec3> GetParticleOffsets(std::string_view cell, std::string* fault = nullptr);
// "x|y|z" -> (x, y, z); "None" and "" -> zero.
engine::Vec3 GetParticleOffset(std::string_view cell, std::string* fault = nullptr);
}  // namespace EffectCfgUtil
