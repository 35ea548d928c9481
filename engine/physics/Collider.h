// Solid shapes on scene objects for the collision queries: boxes (turned
// and scaled with their object), spheres and vertical capsules. A collider
// is in the physics index while it is enabled on an active object; its tag
// and layer are its object's. It owns only its sizes, never the object.
// Sizes changed from code take effect at the next SyncTransform().
#pragma once
#include <cstdint>

#include "engine/physics/Shapes.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider : public Component {
public:
    Vec3 center{0};  // in the object's local space

    ~Collider() override;

    // The shape at the object's current placement, worked out now.
    WorldShape ComputeWorldShape() const;
    virtual WorldShape ShapeFor(const Mat4& localToWorld) const = 0;
    // The shape as the index last saw it.
    const WorldShape& indexedShape() const;
    // Re-reads this collider's placement and sizes into the index at once
    // (after a teleport mid-frame, or after changing a size).
    void SyncTransform();
    bool indexed() const { return m_slot >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    int32_t m_slot = -1;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1};
    WorldShape ShapeFor(const Mat4& m) const override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    WorldShape ShapeFor(const Mat4& m) const override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;
};

// Stays upright whatever the object's rotation: characters only yaw.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    WorldShape ShapeFor(const Mat4& m) const override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;
};

namespace detail {
// Column lengths of the placement matrix: the world scale along each axis.
Vec3 AxisScale(const Mat4& m);
}  // namespace detail

}  // namespace engine
