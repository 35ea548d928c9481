// A rectangle drawn from a named sprite or in plain colour: simple, nine-
// slice, or filled (horizontal, vertical, radial) by a fill amount, with an
// optional kept aspect. Sprites come through a resolver the game installs;
// the image keeps only the resolved region, never pixels.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

struct UiSprite {
    UiTexture texture{UiTextureKind::Sprite, 0};
    Vec2 uv0{0, 0}, uv1{1, 1};  // top-left and bottom-right; v runs down the page
    Vec2 size{0, 0};            // native size in pixels
    Vec4 border{0, 0, 0, 0};    // nine-slice insets: left, bottom, right, top (pixels)
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using SpriteResolver = std::function<std::optional<UiSprite>(std::string_view name)>;

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Absent name or failed lookup leaves no sprite: the image then draws in
    // plain colour.
    void SetSprite(std::string_view name);
    void SetSprite(const std::optional<UiSprite>& sprite, std::string_view name = {});
    const std::optional<UiSprite>& sprite() const { return m_sprite; }
    const std::string& spriteName() const { return m_spriteName; }
    void SetNativeSize();
    Vec2 preferredSize() const { return m_sprite ? m_sprite->size : Vec2(0); }
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }

    static void SetSpriteResolver(SpriteResolver resolver);

    void Populate(UiMeshBuilder& out, const UiRect& rect) override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

private:
    UiRect AspectRect(const UiRect& r) const;
    void PopulateSliced(UiMeshBuilder& out, const UiRect& r, UiTexture tex, Vec2 uvMin, Vec2 uvMax);
    void PopulateRadial(UiMeshBuilder& out, const UiRect& r, UiTexture tex, Vec2 uvMin, Vec2 uvMax);
    std::optional<UiSprite> m_sprite;
    std::string m_spriteName;
};

}  // namespace engine
