// A character's upright capsule that moves by request and slides along what
// it meets. Move() goes in short sub-steps and pushes the capsule back out
// of every collider it touches, so a fast character cannot pass through a
// thin wall and stands still when pressed into a corner. It never moves
// other objects and adds no gravity; the vertical part of a move is applied
// as given. Characters block each other, but walls always win.
#pragma once
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

enum CollisionFlags : uint8_t { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    float slopeLimit = 45.0f;  // degrees: steeper contacts are walls
    float skinWidth = 0.01f;   // gap kept from what the capsule touches
    uint32_t collisionMask = kAllLayers;

    // Moves the object by `delta` (world units) with sliding; returns which
    // sides touched something.
    uint8_t Move(const Vec3& delta);
    bool isGrounded() const { return (m_flags & CollidedBelow) != 0; }
    uint8_t collisionFlags() const { return m_flags; }
    // Displacement of the last Move divided by the frame time.
    const Vec3& velocity() const { return m_velocity; }

    WorldShape ShapeFor(const Mat4& m) const override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

private:
    // Pushes the capsule (centre offset `offset` from `pos`) out of what it
    // touches; characters are skipped when `wallsOnly`.
    bool Resolve(Vec3& pos, const Vec3& offset, float r, float h, bool wallsOnly);
    uint8_t m_flags = CollidedNone;
    Vec3 m_velocity{0};
};

}  // namespace engine
