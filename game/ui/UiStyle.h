// The UI skin in one place (content "ui/skin": palette, font size scale and
// named styles) applied to template widgets: {"type": "UiStyle", "style":
// "button.primary"} listed after the object's Image or Text sets what the
// style names (sprite, image type, colour, font size, outline, shadow).
// Owns nothing per widget; the skin is read once and kept.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace UiSkin {
// The skin document; an empty object when the file is missing or broken.
const nlohmann::json& Get();
// A palette name or a colour literal ("#rrggbb(aa)", [r,g,b,a]).
engine::Vec4 Color(const nlohmann::json& value, engine::Vec4 fallback);
// A font scale name ("body") or a number.
float FontSize(const nlohmann::json& value, float fallback);
void Reload();
}  // namespace UiSkin

class UiStyle : public engine::Component {
public:
    std::string style;
    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
};
