/*
 * Stateless helpers that answer bad input with a neutral value instead of failing: a null object
 * for a path that doesn't load, a zero position for an unusable screen or canvas, and zero
 * distance for a line without length.
 */
#include "game/framework/GRes.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"

engine::SceneObject* GRes::Inst(const std::string& path, const engine::Vec3& pos, const engine::Vec3& angle,
                                engine::SceneObject* root) {
    engine::Template* tpl = engine::Templates::Load(path);
    if (!tpl) return nullptr;
    return engine::Templates::Instantiate(*tpl, pos, angle, root);
}

engine::Vec2 Utils::ScreenToCanvasPos(engine::Vec2 screen, engine::Vec2 canvas, engine::Vec2 p) {
    // An empty screen would divide by zero below. Otherwise, with a 1920x1080 screen and a
    // 1280x720 canvas, the point (1440, 270) gives (320, -180).
    if (screen.x <= 0 || screen.y <= 0) return engine::Vec2(0);
    return engine::Vec2((p.x - screen.x / 2) / screen.x * canvas.x, (p.y - screen.y / 2) / screen.y * canvas.y);
}

engine::Vec2 Utils::WorldToCanvasPos(const engine::SceneObject* canvas, const engine::Vec3& world) {
    const engine::RectTransform* rt = canvas ? engine::RectTransform::Of(canvas) : nullptr;
    return rt ? rt->WorldToLocal(engine::Vec2(world.x, world.y)) : engine::Vec2(0);
}

float Math_Ex::GetDist(const engine::Vec3& p, const LineInfo& line) {
    auto flat = [](const engine::Vec3& v) { return engine::Vec2(v.x, v.z); };
    const engine::Vec2 P = flat(p), A = flat(line.p1), B = flat(line.p2);
    const double a = glm::length(P - A), b = glm::length(P - B), c = glm::length(A - B);
    // Two equal points would divide by zero; a beam never has zero length.
    if (c < 1e-9) return 0;
    // Twice the triangle's area over its base is its height, the distance wanted. For A (0, 0), B
    // (4, 0) and P (0, 3) the sides are 3, 5 and 4, s is 6, area2 is 36, and 2 * 6 / 4 gives 3.
    const double s = (a + b + c) / 2;
    const double area2 = s * (s - a) * (s - b) * (s - c);
    // With P on the line, rounding can push area2 just below zero, and its square root would be
    // NaN.
    return float(2 * std::sqrt(area2 > 0 ? area2 : 0) / c);
}
