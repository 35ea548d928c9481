/*
 * Holds the skin document and applies its named styles to widgets. The first Get reads the file,
 * and Color and FontSize resolve names through it. UiStyle::Load copies the entries its style
 * contains into the Image and Text on the same object, so those must exist by then. Because values
 * are copied, a later Reload does not restyle widgets that are already loaded.
 */
#include "game/ui/UiStyle.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
nlohmann::json& Skin() {
    static nlohmann::json skin;
    return skin;
}
// Kept apart from the document, since an empty skin alone could not tell "not read yet" from
// "read, but missing".
bool& Loaded() {
    static bool loaded = false;
    return loaded;
}
}  // namespace

namespace UiSkin {

void Reload() {
    // Set before reading, so a missing or broken file is not tried again on every Get.
    Loaded() = true;
    // Emptied first, so a failed reload leaves no old skin behind and lookups by key still find an
    // object.
    Skin() = nlohmann::json::object();
    auto text = engine::Resources::LoadText("ui/skin");
    if (!text) return;
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Error("ui/skin: not a JSON object; widgets keep their template look");
        return;
    }
    Skin() = std::move(parsed);
}

const nlohmann::json& Get() {
    if (!Loaded()) Reload();
    return Skin();
}

engine::Vec4 Color(const nlohmann::json& value, engine::Vec4 fallback) {
    if (value.is_string()) {
        const auto& palette = Get().value("palette", nlohmann::json::object());
        const std::string s = value.get<std::string>();
        // A palette entry may name another entry, so a chain must end in a colour literal. A
        // string that is not in the palette falls through and is read as a literal itself.
        if (palette.contains(s)) return Color(palette[s], fallback);
    }
    // GetColor reads a member of an object, so the bare value is wrapped in one.
    nlohmann::json wrap = {{"c", value}};
    return engine::json::GetColor(wrap, "c", fallback);
}

float FontSize(const nlohmann::json& value, float fallback) {
    // A number is used as it is and a name is looked up once, without following further names. An
    // unknown name or a size that is not a number gives the fallback.
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) {
        const auto& sizes = Get().value("fontSizes", nlohmann::json::object());
        auto it = sizes.find(value.get<std::string>());
        if (it != sizes.end() && it->is_number()) return it->get<float>();
    }
    return fallback;
}

}  // namespace UiSkin

void UiStyle::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    style = engine::json::GetString(props, "style");
    // value() returns a copy, which this reference keeps alive until the function ends; the
    // iterator and `s` below point into it.
    const auto& styles = UiSkin::Get().value("styles", nlohmann::json::object());
    auto it = styles.find(style);
    if (it == styles.end() || !it->is_object()) {
        ctx.Error("unknown UI style \"" + style + "\"");
        return;
    }
    const nlohmann::json& s = *it;
    if (auto* img = gameObject()->GetComponent<engine::Image>()) {
        if (s.contains("imageType")) {
            // Words other than "Sliced" and "Filled" select Simple.
            const std::string t = s["imageType"].get<std::string>();
            img->type = t == "Sliced" ? engine::Image::Type::Sliced
                        : t == "Filled" ? engine::Image::Type::Filled
                                        : engine::Image::Type::Simple;
        }
        if (s.contains("sprite") && s["sprite"].is_string()) img->SetSprite(s["sprite"].get<std::string>());
        // The widget's present colour serves as the fallback.
        if (s.contains("color")) img->color = UiSkin::Color(s["color"], img->color);
    }
    if (auto* txt = gameObject()->GetComponent<engine::Text>()) {
        if (s.contains("textColor")) txt->color = UiSkin::Color(s["textColor"], txt->color);
        engine::TextStyle& st = txt->EditStyle();
        if (s.contains("fontSize")) st.size = UiSkin::FontSize(s["fontSize"], st.size);
        if (s.contains("outlineWidth")) st.outlineWidth = s["outlineWidth"].get<float>();
        if (s.contains("outlineColor")) st.outlineColor = UiSkin::Color(s["outlineColor"], st.outlineColor);
        if (s.contains("shadowOffset")) st.shadowOffset = engine::json::GetVec2(s, "shadowOffset");
        if (s.contains("shadowColor")) st.shadowColor = UiSkin::Color(s["shadowColor"], st.shadowColor);
        if (s.contains("alignment")) engine::ParseTextAlignment(s["alignment"].get<std::string>(), st.hAlign, st.vAlign);
    }
}
