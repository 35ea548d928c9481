/*
 * Builds the quads that graphics emit, in the corner order the shared index pattern expects, with
 * colours packed to four bytes. Solid reads the solid-block coordinate at the moment it is called,
 * so SetSolidUv has to run before the graphics are built.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>

namespace engine {
namespace {
Vec2 g_solidUv{0.001f, 0.001f};
// Clamps, then rounds to nearest: 0.5 becomes 128 and 1.7 becomes 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

uint32_t PackColor(const Vec4& c) {
    // Red sits in the lowest byte, so opaque red is 0xFF0000FF.
    return static_cast<uint32_t>(ToByte(c.x)) | (static_cast<uint32_t>(ToByte(c.y)) << 8) |
           (static_cast<uint32_t>(ToByte(c.z)) << 16) | (static_cast<uint32_t>(ToByte(c.w)) << 24);
}

void SetSolidUv(Vec2 uv) { g_solidUv = uv; }
Vec2 SolidUv() { return g_solidUv; }

void UiMeshBuilder::Rect(UiTexture tex, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color,
                         bool snap) {
    RectPacked(tex, min, max, uvMin, uvMax, PackColor(color), snap);
}

void UiMeshBuilder::RectPacked(UiTexture tex, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, uint32_t c, bool snap) {
    UiQuad q;
    q.texture = tex;
    q.snap = snap;
    q.v[0] = {{min.x, min.y}, {uvMin.x, uvMin.y}, c};
    q.v[1] = {{min.x, max.y}, {uvMin.x, uvMax.y}, c};
    q.v[2] = {{max.x, max.y}, {uvMax.x, uvMax.y}, c};
    q.v[3] = {{max.x, min.y}, {uvMax.x, uvMin.y}, c};
    quads.push_back(q);
}

void UiMeshBuilder::Triangle(UiTexture tex, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    UiQuad q;
    q.texture = tex;
    q.v[0] = a;
    q.v[1] = b;
    q.v[2] = c;
    // Quads are drawn as corners 0,1,2 and 0,2,3; with the last two equal, the second triangle has
    // no area.
    q.v[3] = c;
    quads.push_back(q);
}

void UiMeshBuilder::Solid(Vec2 min, Vec2 max, const Vec4& color) {
    Rect(UiTexture{}, min, max, g_solidUv, g_solidUv, color);
}

}  // namespace engine
