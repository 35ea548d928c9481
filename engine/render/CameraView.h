// What a camera sees, as plain numbers: placement, vertical field of view,
// clip planes, pixel size, clear colour and layer mask, and the conversions
// between world, viewport and screen pixels. Pure maths; no GL, no scene.
//
// The world is left-handed (y up, +z forward, +x right), so the view and
// projection are the left-handed ones and +x lands right of centre. Screen
// and viewport origins are bottom-left.
#pragma once
#include <cstdint>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};


struct CameraView {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fovY = 50.f;  // degrees
    float nearPlane = 0.3f;
    float farPlane = 200.f;
    int pixelWidth = 1280;
    int pixelHeight = 720;
    Vec4 clearColor{0.45f, 0.6f, 0.75f, 1};
    bool clearColorBuffer = true;
    uint32_t cullingMask = kAllLayers;

    float aspect() const { return pixelHeight > 0 ? float(pixelWidth) / float(pixelHeight) : 1.f; }
    Vec3 forward() const { return rotation * Vec3(0, 0, 1); }
    Vec3 up() const { return rotation * Vec3(0, 1, 0); }
    Vec3 right() const { return rotation * Vec3(1, 0, 0); }
    bool SeesLayer(int layer) const { return (cullingMask & LayerBit(layer)) != 0; }

    Mat4 View() const;
    Mat4 Projection() const;
    Mat4 ViewProjection() const { return Projection() * View(); }

    // x, y in 0..1 across the view (bottom-left origin); z is the distance in
    // front of the camera along its forward axis (negative behind it).
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // As above, in pixels.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The world point at screen (x, y) pixels and z units in front.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // From the camera through screen pixel (x, y).
    Ray ScreenToWorldRay(const Vec2& screen) const;
};

// Six planes (x, y, z = inward normal, w = offset) from a view-projection.
struct Frustum {
    Vec4 planes[6];
    static Frustum FromMatrix(const Mat4& viewProj);
    bool IntersectsSphere(const Vec3& centre, float radius) const;
};

}  // namespace engine
