/*
 * Draws a dimmed rectangle with one hole and, separately, decides which taps the dimming lets
 * through. HoleDimImage builds the geometry from the hole it was given, while the mask components
 * install a hit filter on the graphic of their own object and test each tap in canvas units. The
 * two share no data, so whoever places a hole must give matching centres and sizes to both.
 */
#include "game/ui/HoleMask.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

using engine::Vec2;
using engine::Vec4;

// ---------------------------------------------------------------- dimming

void HoleDimImage::SetCircles(std::vector<Vec4> points, std::vector<float> radii) {
    pointsArr = std::move(points);
    // Counted from the member, because the parameter has just been moved from.
    pointCount = int(pointsArr.size());
    radiuses = std::move(radii);
    rectWH.clear();
}

void HoleDimImage::SetRects(std::vector<Vec4> points, std::vector<Vec4> halfExtents) {
    pointsArr = std::move(points);
    pointCount = int(pointsArr.size());
    rectWH = std::move(halfExtents);
    // Populate takes the circle branch whenever a radius is present, so old radii left here would
    // hide the new rectangle.
    radiuses.clear();
}

void HoleDimImage::ClearHoles() {
    pointsArr.clear();
    pointCount = 0;
    radiuses.clear();
    rectWH.clear();
}

namespace {
constexpr int kRimSegments = 64;  // a multiple of 4: rays through the box corners

void PushQuad(engine::UiMeshBuilder& out, Vec2 a, Vec2 b, Vec2 c, Vec2 d, uint32_t ca, uint32_t cb, uint32_t cc,
              uint32_t cd) {
    const Vec2 uv = engine::SolidUv();
    engine::UiQuad q;
    q.texture = engine::UiTexture{};
    q.v[0] = {a, uv, ca};
    q.v[1] = {b, uv, cb};
    q.v[2] = {c, uv, cc};
    q.v[3] = {d, uv, cd};
    out.quads.push_back(q);
}

// Plain dimming of `r` outside the box [lo, hi].
void AroundBox(engine::UiMeshBuilder& out, const engine::UiRect& r, Vec2 lo, Vec2 hi, const Vec4& color) {
    // Clamping gives a hole that reaches past the edge strips of zero size there instead of
    // inverted ones.
    lo = glm::clamp(lo, r.min(), r.max());
    hi = glm::clamp(hi, r.min(), r.max());
    out.Solid({r.x, r.y}, {r.x + r.width, lo.y}, color);                 // below
    out.Solid({r.x, hi.y}, {r.x + r.width, r.y + r.height}, color);      // above
    // The side strips span only the hole's height. Overlapping the strips above and below would
    // darken a translucent colour twice.
    out.Solid({r.x, lo.y}, {lo.x, hi.y}, color);                          // left
    out.Solid({hi.x, lo.y}, {r.x + r.width, hi.y}, color);                // right
}
}  // namespace

void HoleDimImage::Populate(engine::UiMeshBuilder& out, const engine::UiRect& rect) {
    const Vec4 c = drawColor();
    if (pointCount <= 0 || pointsArr.empty()) {
        out.Solid(rect.min(), rect.max(), c);
        return;
    }
    const Vec2 centre{pointsArr[0].x, pointsArr[0].y};
    const uint32_t solid = engine::PackColor(c);
    // Same colour with alpha 0, so the rim fades in opacity without a shift in hue.
    const uint32_t clear = engine::PackColor(Vec4(c.x, c.y, c.z, 0));
    if (!radiuses.empty()) {
        // Circle of radius r fading in to r + rim, then the box around it.
        const float r = radiuses[0], outer = r + rim;
        AroundBox(out, rect, centre - Vec2(outer), centre + Vec2(outer), c);
        for (int i = 0; i < kRimSegments; ++i) {
            // Starting at 45 degrees makes segments 0, 16, 32 and 48 begin exactly on the box's
            // corners; a ray that missed a corner would cut it off.
            const float a0 = float(M_PI) * (0.25f + 2.0f * float(i) / kRimSegments);
            const float a1 = float(M_PI) * (0.25f + 2.0f * float(i + 1) / kRimSegments);
            const Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
            // Distance along the ray to the square of half-side outer. With r = 100 and rim = 24,
            // outer is 124: a 45-degree ray reaches about 175 at the corner, while a 90-degree ray
            // stops at 124, where the fill has no width.
            const float s0 = outer / std::max(std::fabs(d0.x), std::fabs(d0.y));
            const float s1 = outer / std::max(std::fabs(d1.x), std::fabs(d1.y));
            // Two rings per segment: this one fades from the hole's edge to outer, the next fills
            // solidly from that circle to the square. Nothing is drawn inside r, which is the
            // hole.
            PushQuad(out, centre + d0 * r, centre + d1 * r, centre + d1 * outer, centre + d0 * outer, clear, clear,
                     solid, solid);
            PushQuad(out, centre + d0 * outer, centre + d1 * outer, centre + d1 * s1, centre + d0 * s0, solid, solid,
                     solid, solid);
        }
        return;
    }
    const Vec2 half = rectWH.empty() ? Vec2(0) : Vec2(rectWH[0].x, rectWH[0].y);
    const Vec2 lo = centre - half, hi = centre + half;
    // The rim lies outside the hole: half extents of 100 by 40 with a rim of 24 give an outer box
    // of 124 by 64, and the hole keeps its full size.
    const Vec2 olo = lo - Vec2(rim), ohi = hi + Vec2(rim);
    AroundBox(out, rect, olo, ohi, c);
    // The rim: four trapezoids from the hole's edge (clear) to the outer box.
    PushQuad(out, {olo.x, olo.y}, {lo.x, lo.y}, {hi.x, lo.y}, {ohi.x, olo.y}, solid, clear, clear, solid);
    PushQuad(out, {lo.x, hi.y}, {olo.x, ohi.y}, {ohi.x, ohi.y}, {hi.x, hi.y}, clear, solid, solid, clear);
    PushQuad(out, {olo.x, olo.y}, {olo.x, ohi.y}, {lo.x, hi.y}, {lo.x, lo.y}, solid, solid, clear, clear);
    PushQuad(out, {hi.x, lo.y}, {hi.x, hi.y}, {ohi.x, ohi.y}, {ohi.x, olo.y}, clear, clear, solid, solid);
}

void HoleDimImage::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    Graphic::Load(props, ctx);
    // The current value serves as the default, so a template without "rim" keeps it.
    rim = engine::json::GetFloat(props, "rim", rim);
}

// ---------------------------------------------------------------- tap filters

Vec2 ScreenToCanvasPos(const engine::Canvas* canvas, Vec2 p) {
    const Vec2 screen = engine::Input::screenSize();
    const engine::RectTransform* rt = canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
    // Without a canvas rectangle the screen size is used, which leaves the scale at 1 and only
    // moves the origin.
    const Vec2 size = rt ? rt->rect().size() : screen;
    // Guards the divisions below while the screen has no size.
    if (screen.x <= 0 || screen.y <= 0) return Vec2(0);
    // On a 1920 by 1080 screen with a 1280 by 720 canvas, the point (1440, 270) becomes (320,
    // -180).
    return {(p.x - screen.x / 2) / screen.x * size.x, (p.y - screen.y / 2) / screen.y * size.y};
}

bool HoleMaskBase::TakesTap(Vec2 screenPoint) const {
    // With this flag the mask takes no tap, so each one falls through wherever it lands.
    if (isFullScreenClick) return false;
    return !CheckInVaildArea(ScreenToCanvasPos(m_Canvas.Get(), screenPoint));
}

void HoleMaskBase::OnCreate() { Attach(); }

void HoleMaskBase::Attach() {
    // Plain assignment, so calling this from both OnCreate and Init leaves a single filter. It
    // captures this and reads the holes at tap time, so later changes to them apply without
    // attaching again.
    if (auto* g = gameObject()->GetComponent<engine::Graphic>())
        g->hitFilter = [this](Vec2 p) { return TakesTap(p); };
}

void HoleMaskBase::OnDestroy() {
    // The graphic may outlive this component, and its filter points back here, so it has to be
    // cleared.
    if (auto* g = gameObject()->GetComponent<engine::Graphic>()) g->hitFilter = nullptr;
}

void CircleHoleMask::Init(std::vector<Vec2> validAreas, std::vector<float> holeRadiuses, engine::Canvas* canvas,
                          bool fullScreenClick) {
    m_ValidAreaCenterPoses = std::move(validAreas);
    m_HoleRadiuses = std::move(holeRadiuses);
    m_Canvas = canvas;
    isFullScreenClick = fullScreenClick;
    Attach();
}

bool CircleHoleMask::CheckInVaildArea(Vec2 p) const {
    // Centres and radii are paired by index, and a centre without a radius is ignored. The
    // comparison is strict, so a tap exactly on the radius is blocked.
    for (size_t i = 0; i < m_ValidAreaCenterPoses.size() && i < m_HoleRadiuses.size(); ++i)
        if (glm::length(m_ValidAreaCenterPoses[i] - p) < m_HoleRadiuses[i]) return true;
    return false;
}

void RectHoleMask::Init(std::vector<Vec2> validAreas, std::vector<Vec4> holeRects, engine::Canvas* canvas,
                        bool fullScreenClick) {
    m_ValidAreaCenterPoses = std::move(validAreas);
    m_HoleRects = std::move(holeRects);
    m_Canvas = canvas;
    isFullScreenClick = fullScreenClick;
    Attach();
}

bool RectHoleMask::CheckInVaildArea(Vec2 p) const {
    for (size_t i = 0; i < m_ValidAreaCenterPoses.size() && i < m_HoleRects.size(); ++i) {
        const Vec2 c = m_ValidAreaCenterPoses[i];
        // Sizes are half extents and both axes must fit: with half extents of 100 by 40 around the
        // origin, (99, 39) passes and (100, 0) is blocked.
        if (std::fabs(p.x - c.x) < m_HoleRects[i].x && std::fabs(p.y - c.y) < m_HoleRects[i].y) return true;
    }
    return false;
}

void RegisterHoleMasks() {
    using engine::ComponentRegistry::Register;
    // HoleMaskBase is not registered, as an abstract class cannot be created.
    Register<HoleDimImage>("HoleDimImage");
    Register<CircleHoleMask>("CircleHoleMask");
    Register<RectHoleMask>("RectHoleMask");
}
