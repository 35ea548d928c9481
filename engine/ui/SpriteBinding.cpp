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
    // 64 rows of a 2048-wide page are half a megabyte: the page itself is
    // only ever whole on the GPU.
    UiSystem::SetSpritePageSource([&atlas](int page, const UiRenderer::SpritePageSize& size,
                                           const UiRenderer::SpritePageRows& rows) {
        return atlas.ReadPageInBands(page, 64, size, rows);
    });
}

}  // namespace engine::UiSprites
