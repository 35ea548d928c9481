/*
 * Projects world points with the view-projection matrix, and goes back from pixels with a ray
 * built from the field of view and aspect, so no matrix is inverted. Both ways measure depth along
 * forward, which lets ScreenToWorldPoint undo WorldToScreenPoint for points in front of the
 * camera. Frustum draws its planes from such a matrix.
 */
#include "engine/render/CameraView.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Mat4 CameraView::View() const {
    return glm::lookAtLH(position, position + forward(), up());
}

Mat4 CameraView::Projection() const {
    // Forces near above zero and far beyond near, since equal planes would divide by zero. The NO
    // variant maps depth to -1..1, as GL expects.
    float n = nearPlane > 1e-4f ? nearPlane : 1e-4f;
    float f = farPlane > n + 1e-3f ? farPlane : n + 1e-3f;
    return glm::perspectiveLH_NO(glm::radians(fovY), aspect(), n, f);
}

Vec3 CameraView::WorldToViewportPoint(const Vec3& world) const {
    Vec4 clip = ViewProjection() * Vec4(world, 1);
    float depth = glm::dot(world - position, forward());
    // A point level with the camera has w near 0 and no place on screen; the centre stands in for
    // it.
    if (std::fabs(clip.w) < 1e-8f) return Vec3(0.5f, 0.5f, depth);
    Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth);
}

Vec3 CameraView::WorldToScreenPoint(const Vec3& world) const {
    Vec3 v = WorldToViewportPoint(world);
    return Vec3(v.x * float(pixelWidth), v.y * float(pixelHeight), v.z);
}

Ray CameraView::ScreenToWorldRay(const Vec2& screen) const {
    // Maps pixels to -1..1: with a width of 1280, x = 640 gives 0 and 1280 gives 1.
    float nx = screen.x / float(pixelWidth > 0 ? pixelWidth : 1) * 2.f - 1.f;
    float ny = screen.y / float(pixelHeight > 0 ? pixelHeight : 1) * 2.f - 1.f;
    // Half the view's height at distance 1. At 90 degrees it is 1, so the top centre looks along
    // (0, 1, 1).
    float t = std::tan(glm::radians(fovY) * 0.5f);
    Vec3 dirView(nx * t * aspect(), ny * t, 1.f);
    Ray r;
    r.origin = position;
    r.direction = Normalized(rotation * dirView);
    return r;
}

Vec3 CameraView::ScreenToWorldPoint(const Vec3& screen) const {
    Ray r = ScreenToWorldRay(Vec2(screen));
    // z is measured along forward, not along the ray.
    float along = glm::dot(r.direction, forward());
    // A ray 60 degrees off forward has along = 0.5, so a depth of 10 lies 20 units down the ray.
    return r.origin + r.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

Frustum Frustum::FromMatrix(const Mat4& m) {
    Frustum f;
    // glm indexes by column first, so each row is gathered across the columns.
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Inside the view, -w <= x <= w, which gives r3 + r0 >= 0 and r3 - r0 >= 0; y and z follow
    // alike. The order is left, right, bottom, top, near, far.
    f.planes[0] = r3 + r0;
    f.planes[1] = r3 - r0;
    f.planes[2] = r3 + r1;
    f.planes[3] = r3 - r1;
    f.planes[4] = r3 + r2;
    f.planes[5] = r3 - r2;
    for (Vec4& p : f.planes) {
        // With unit normals the plane equation gives a true distance, which IntersectsSphere
        // compares with the radius.
        float len = glm::length(Vec3(p));
        if (len > 0) p /= len;
    }
    return f;
}

// Rejects a sphere only when it lies wholly outside one plane, so one near a corner may pass
// though it is out of view.
bool Frustum::IntersectsSphere(const Vec3& c, float radius) const {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -radius) return false;
    return true;
}

}  // namespace engine
