/*
 * Moves a capsule by a requested displacement, cut into short steps, and pushes it out of overlaps
 * after each one. Move() works on a local position while Resolve() corrects it and gathers the
 * contact flags. The transform is written once at the end, and then the physics index is
 * refreshed, so the character's own entry is out of date during the move and is skipped.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr int kIterations = 4;
// Bounds the work of one Move(). At radius 0.5 a step is 0.25, so the cap is reached at 128 units,
// and longer moves take longer steps.
constexpr int kMaxSubSteps = 512;

// Walks up the parents, so colliders on the character's child objects are ignored as well as its
// own.
bool IsPartOf(const SceneObject* obj, const SceneObject* owner) {
    for (; obj; obj = obj->parent())
        if (obj == owner) return true;
    return false;
}

}  // namespace

WorldShape CharacterController::ShapeFor(const Mat4& m) const {
    const Vec3 s = detail::AxisScale(m);
    return WorldShape::Capsule(Vec3(m * Vec4(center, 1)), radius * std::max(s.x, s.z), height * s.y);
}

void CharacterController::Load(const nlohmann::json& props, LoadContext& ctx) {
    center = json::GetVec3(props, "center", center);
    radius = std::fabs(json::GetFloat(props, "radius", radius));
    height = std::fabs(json::GetFloat(props, "height", height));
    // Up to 90 degrees the floor and ceiling tests in Resolve() stay apart.
    slopeLimit = std::clamp(json::GetFloat(props, "slopeLimit", slopeLimit), 0.f, 90.f);
    skinWidth = std::max(0.f, json::GetFloat(props, "skinWidth", skinWidth));
}

bool CharacterController::Resolve(Vec3& pos, const Vec3& offset, float r, float h, bool wallsOnly) {
    const float cosLimit = std::cos(slopeLimit * kDegToRad);
    // Testing with a capsule grown by the skin leaves that gap once the overlap is pushed out.
    const float reach = r + skinWidth;
    SceneObject* self = gameObject();
    bool any = false;
    for (int iter = 0; iter < kIterations; ++iter) {
        bool pushed = false;
        Aabb near = WorldShape::Capsule(pos + offset, reach, h + 2 * skinWidth).Bounds();
        PhysicsWorld::Get().ForEachNear(near, collisionMask, [&](Collider* c, const WorldShape& s) {
            if (IsPartOf(c->gameObject(), self)) return;
            if (wallsOnly && ComponentCast<CharacterController>(c)) return;
            Penetration p;
            // Earlier pushes in this pass moved the capsule: test where it is now.
            if (!CapsulePenetration(WorldShape::Capsule(pos + offset, reach, h + 2 * skinWidth), s, p)) return;
            Vec3 push;
            // With a limit of 45 degrees the cosine is about 0.707: a normal with y 0.8 is floor,
            // one with y 0.6 is a wall.
            if (p.normal.y >= cosLimit) {
                m_flags |= CollidedBelow;
                push = p.normal * p.depth;
            } else if (p.normal.y <= -cosLimit) {
                m_flags |= CollidedAbove;
                push = p.normal * p.depth;
            } else {
                // Walls push sideways only, so a low box is a kerb, not a ramp.
                m_flags |= CollidedSides;
                const Vec3 side(p.normal.x, 0, p.normal.z);
                const float l = glm::length(side);
                // Dividing by l makes the sideways push clear the full depth along the normal: l
                // 0.8 and depth 0.08 push 0.1. The 0.25 floor holds the push to four times the
                // depth.
                push = l > 1e-6f ? side / l * (p.depth / std::max(l, 0.25f)) : p.normal * p.depth;
            }
            pos += push;
            pushed = true;
        });
        any |= pushed;
        if (!pushed) break;
    }
    return any;
}

uint8_t CharacterController::Move(const Vec3& delta) {
    m_flags = CollidedNone;
    Transform& tr = transform();
    const Vec3 start = tr.position();
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) {
        m_velocity = Vec3(0);
        return m_flags;
    }
    const WorldShape shape = ShapeFor(tr.localToWorld());
    const Vec3 offset = shape.center - start;
    const float r = shape.radius, h = 2 * (shape.halfSegment + shape.radius);
    // Sub-steps of at most half the radius: the capsule's core can never
    // cross a wall's middle within one of them, whatever the wall's width.
    const float len = glm::length(delta);
    // The 0.01 floor avoids dividing by zero when the radius is zero.
    const float maxStep = std::max(0.01f, 0.5f * r);
    const int steps = std::clamp(int(std::ceil(len / maxStep)), 1, kMaxSubSteps);
    const Vec3 step = delta / float(steps);
    Vec3 pos = start;
    for (int i = 0; i < steps; ++i) {
        pos += step;
        Resolve(pos, offset, r, h, false);
    }
    // Another character may have pushed us into a wall: walls get the last word.
    Resolve(pos, offset, r, h, true);
    tr.SetPosition(pos);
    // Uses the distance really covered, so a blocked character reads as slow whatever delta asked
    // for.
    m_velocity = Time::deltaTime > 0 ? (pos - start) / Time::deltaTime : Vec3(0);
    SyncTransform();
    return m_flags;
}

}  // namespace engine
