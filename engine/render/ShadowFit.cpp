#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
// How far a corner ray reaches: to the ground, but never past maxDistance
// (the horizon would stretch the box over the whole map).
Vec3 CornerReach(const Ray& r, float maxDistance, float groundY) {
    if (r.direction.y < -1e-4f) {
        float t = (groundY - r.origin.y) / r.direction.y;
        if (t > 0 && t < maxDistance) return r.GetPoint(t);
    }
    return r.GetPoint(maxDistance);
}
}  // namespace

Mat4 FitShadowBox(const CameraView& camera, const Vec3& lightDirection, float maxDistance, int resolution,
                  float groundY) {
    Vec3 dir = Normalized(lightDirection);
    if (glm::dot(dir, dir) < 0.5f) dir = Vec3(0, -1, 0);
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 lightView = glm::lookAtLH(Vec3(0), dir, up);

    const float w = float(camera.pixelWidth), h = float(camera.pixelHeight);
    const Vec2 corners[5] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {w * 0.5f, h * 0.5f}};
    Vec3 lo(1e30f), hi(-1e30f);
    auto include = [&](const Vec3& p) {
        Vec3 l = Vec3(lightView * Vec4(p, 1));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    };
    for (const Vec2& c : corners) {
        Ray r = camera.ScreenToWorldRay(c);
        include(CornerReach(r, maxDistance, groundY));
        include(r.GetPoint(camera.nearPlane));
    }
    // A square box whose side is a whole number of units keeps the texel size
    // constant while the camera moves; the origin then snaps to texels.
    const int res = resolution > 0 ? resolution : 1024;
    float side = std::ceil(std::max(hi.x - lo.x, hi.y - lo.y) + 1.f);
    float texel = side / float(res);
    Vec2 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
    centre = glm::floor(centre / texel) * texel;
    const float half = side * 0.5f;
    // Depth range reaches well above the view so tall casters still land.
    const float zNear = lo.z - 60.f, zFar = hi.z + 10.f;
    const Mat4 proj = glm::orthoLH_NO(centre.x - half, centre.x + half, centre.y - half, centre.y + half, zNear, zFar);
    return proj * lightView;
}

}  // namespace engine
