/*
 * Turns a collider's local sizes and its object's placement matrix into a world shape, and keeps
 * the collider's entry in the physics index. Enabling adds the entry, and disabling or destruction
 * removes it. Each shape's Load() fills in the sizes that ShapeFor() later scales.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace detail {

Vec3 AxisScale(const Mat4& m) {
    // Lengths drop the sign, so a mirrored column (-2, 0, 0) still gives 2.
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

}  // namespace detail

namespace {

// Rotation of a placement matrix with the scale taken out; re-orthogonalised
// so a sheared parent chain still gives a proper box.
Quat RotationOf(const Mat4& m) {
    Vec3 x = Vec3(m[0]), y = Vec3(m[1]);
    const float lx = glm::length(x), ly = glm::length(y);
    // A flattened axis has no direction to normalise, so the box stays unturned.
    if (lx < 1e-12f || ly < 1e-12f) return Quat(1, 0, 0, 0);
    x /= lx;
    // Takes out the part of y that lies along x: x (1, 0, 0) and y (1, 1, 0) leave (0, 1, 0).
    y = y - x * glm::dot(x, y);
    const float lyy = glm::length(y);
    if (lyy < 1e-12f) return Quat(1, 0, 0, 0);
    y /= lyy;
    // The cross product makes the axes right-handed even for a mirrored matrix, as quat_cast needs
    // a pure rotation.
    const Vec3 z = glm::cross(x, y);
    return glm::quat_cast(glm::mat3(x, y, z));
}

float NonNegative(const nlohmann::json& props, const char* key, float fallback, LoadContext& ctx) {
    const float v = json::GetFloat(props, key, fallback);
    if (v < 0) {
        ctx.Error(std::string("collider \"") + key + "\" is negative; using its size");
        // Loading goes on after the error: -0.5 is used as 0.5.
        return -v;
    }
    return v;
}

Vec3 NonNegative3(const nlohmann::json& props, const char* key, Vec3 fallback, LoadContext& ctx) {
    const Vec3 v = json::GetVec3(props, key, fallback);
    if (v.x < 0 || v.y < 0 || v.z < 0) {
        ctx.Error(std::string("collider \"") + key + "\" has a negative side; using its size");
        return glm::abs(v);
    }
    return v;
}

}  // namespace

// The derived part is already gone here, so Remove() must not call ShapeFor().
Collider::~Collider() { PhysicsWorld::Get().Remove(this); }

WorldShape Collider::ComputeWorldShape() const {
    return ShapeFor(transform().localToWorld());
}

const WorldShape& Collider::indexedShape() const { return PhysicsWorld::Get().ShapeOf(this); }

void Collider::SyncTransform() { PhysicsWorld::Get().Refresh(this); }

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }

// ---- shapes ----
WorldShape BoxCollider::ShapeFor(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1));
    // The box takes half extents: a side of 2 at scale 3 gives 3.
    return WorldShape::Box(c, 0.5f * size * detail::AxisScale(m), RotationOf(m));
}

WorldShape SphereCollider::ShapeFor(const Mat4& m) const {
    const Vec3 s = detail::AxisScale(m);
    // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 3) becomes
    // 1.5.
    return WorldShape::Sphere(Vec3(m * Vec4(center, 1)), radius * std::max({s.x, s.y, s.z}));
}

WorldShape CapsuleCollider::ShapeFor(const Mat4& m) const {
    const Vec3 s = detail::AxisScale(m);
    // No rotation is passed on. Radius 0.5 and height 2 at scale (1, 2, 3) become 1.5 and 4.
    return WorldShape::Capsule(Vec3(m * Vec4(center, 1)), radius * std::max(s.x, s.z), height * s.y);
}

// ---- template properties ----
void BoxCollider::Load(const nlohmann::json& props, LoadContext& ctx) {
    center = json::GetVec3(props, "center", center);
    size = NonNegative3(props, "size", size, ctx);
}

void SphereCollider::Load(const nlohmann::json& props, LoadContext& ctx) {
    center = json::GetVec3(props, "center", center);
    radius = NonNegative(props, "radius", radius, ctx);
}

void CapsuleCollider::Load(const nlohmann::json& props, LoadContext& ctx) {
    // The current value is the fallback, so a key left out keeps the default.
    center = json::GetVec3(props, "center", center);
    radius = NonNegative(props, "radius", radius, ctx);
    height = NonNegative(props, "height", height, ctx);
}

}  // namespace engine
