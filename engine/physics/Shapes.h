// Collision geometry in world space: oriented boxes, spheres and vertical
// capsules, with ray, overlap and penetration tests. Pure maths on values;
// it owns nothing and never touches the scene.
// Boundaries are closed: a point on a surface counts as inside.
#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

struct Aabb {
    Vec3 min{0};
    Vec3 max{0};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

// One collider's shape placed in the world.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 center{0};
    // Box: unit axes and half extents along them.
    Vec3 axis[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    Vec3 half{0};
    // Sphere and capsule radius; capsule segment half length along world y.
    float radius = 0;
    float halfSegment = 0;

    static WorldShape Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = Quat(1, 0, 0, 0));
    static WorldShape Sphere(const Vec3& center, float radius);
    // Vertical capsule of total height `height` (clamped to at least 2r).
    static WorldShape Capsule(const Vec3& center, float radius, float height);

    Vec3 segmentA() const { return center - Vec3(0, halfSegment, 0); }
    Vec3 segmentB() const { return center + Vec3(0, halfSegment, 0); }
    Aabb Bounds() const;
    bool ContainsPoint(const Vec3& p) const;
    Vec3 ClosestPoint(const Vec3& p) const;
};

struct ShapeRayHit {
    float distance = 0;
    Vec3 point{0};
    Vec3 normal{0};
};

// Nearest entry of the ray (unit `dir`) within [0, maxDistance]. A ray that
// starts inside the shape reports nothing: it has no surface to enter.
bool RayShape(const Vec3& origin, const Vec3& dir, float maxDistance, const WorldShape& s, ShapeRayHit& hit);

bool OverlapShapes(const WorldShape& a, const WorldShape& b);

// How far and which way a vertical capsule must move to leave `s`.
struct Penetration {
    Vec3 normal{0};  // unit, pointing from `s` toward the capsule
    float depth = 0;
};
bool CapsulePenetration(const WorldShape& capsule, const WorldShape& s, Penetration& out);

// Distance between two segments' closest points (written to pa, pb).
float SegmentSegmentClosest(const Vec3& a0, const Vec3& a1, const Vec3& b0, const Vec3& b1, Vec3& pa, Vec3& pb);
Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);

}  // namespace engine
