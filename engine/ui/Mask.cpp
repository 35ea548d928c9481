/*
 * Reads the mask's flag from scene data; a missing key keeps the current value.
 */
#include "engine/ui/Mask.h"

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"

namespace engine {

void Mask::Load(const nlohmann::json& props, LoadContext&) {
    showMaskGraphic = json::GetBool(props, "showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
