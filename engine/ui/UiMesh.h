// Quads a widget hands to the interface batcher: local-space corners, atlas
// coordinates, a packed colour and which texture they sample. Plain data
// and a reusable builder; nothing here knows GL.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Glyph pages come from the UI font's atlas (page 0 also holds a solid
// block for plain colour); sprite pages from the game's sprite atlas.
enum class UiTextureKind : uint8_t { Glyph, Sprite };

struct UiTexture {
    UiTextureKind kind = UiTextureKind::Glyph;
    int page = 0;
    bool operator==(const UiTexture& o) const { return kind == o.kind && page == o.page; }
    bool operator!=(const UiTexture& o) const { return !(*this == o); }
};

uint32_t PackColor(const Vec4& c);

struct UiVertex {
    Vec2 pos;
    Vec2 uv;
    uint32_t color;
};

struct UiQuad {
    UiTexture texture;
    UiVertex v[4];      // bottom-left, top-left, top-right, bottom-right (or a fan triangle)
    bool snap = false;  // text: keep texels on whole screen pixels
};

class UiMeshBuilder {
public:
    void Clear() { quads.clear(); }
    void Rect(UiTexture tex, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color, bool snap = false);
    void RectPacked(UiTexture tex, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, uint32_t color, bool snap = false);
    // A triangle as a quad whose last corner repeats, so the batcher keeps
    // one primitive kind.
    void Triangle(UiTexture tex, const UiVertex& a, const UiVertex& b, const UiVertex& c);
    // A plain-colour rectangle sampled from the solid block.
    void Solid(Vec2 min, Vec2 max, const Vec4& color);

    std::vector<UiQuad> quads;
    // Screen pixels per local unit of the graphic being built (text picks
    // its raster size from it).
    float pixelScale = 1;
};

// Atlas coordinates of the solid block, set by whoever owns the glyph atlas.
void SetSolidUv(Vec2 uv);
Vec2 SolidUv();

}  // namespace engine
