#include "engine/ui/SpriteBinding.h"

#include "engine/sprite/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"

namespace engine::UiSprites {

std::optional<UiSprite> Lookup(const SpriteAtlas& atlas, std::string_view name) {
    const Sprite* s = atlas.Find(name);
    if (!s) return std::nullopt;
    UiSprite out;
    out.texture = {UiTextureKind::Sprite, s->page};
    out.uv0 = Vec2(s->uv.u0, s->uv.v0);
    out.uv1 = Vec2(s->uv.u1, s->uv.v1);
    out.size = Vec2(static_cast<float>(s->width), static_cast<float>(s->height));
    out.border = Vec4(s->border.left, s->border.bottom, s->border.right, s->border.top);
    return out;
}

void Use(const SpriteAtlas& atlas) {
    Image::SetSpriteResolver([&atlas](std::string_view name) { return Lookup(atlas, name); });
    UiSystem::SetSpritePageSource([&atlas](int page, int& w, int& h, const uint8_t*& rgba) {
        const RgbaImage* img = atlas.PageImage(page);
        if (!img || img->pixels.empty()) return false;
        w = img->width;
        h = img->height;
        rgba = img->pixels.data();
        return true;
    }, [&atlas](int page) { atlas.ReleasePageImage(page); });  // the GPU copy is enough
}

}  // namespace engine::UiSprites
