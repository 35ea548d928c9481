// Collision queries against every indexed collider: rays, line casts and
// overlap tests. Results point at live colliders; nothing is kept between
// calls, and the queries never move anything.
//
// Ray rules: only the nearest hit is reported; a ray never reports a
// collider it starts inside (so a probe cast from a character's own feet
// ignores that character); any collider stops a ray, tagged or not.
//
// Moving objects: the index re-reads every collider's placement at the
// first query after the game clock moved (once per physics step and once
// per frame), so objects moved during a frame are seen as they stood at
// the start of it. CharacterController::Move keeps its own entry current;
// call SyncTransforms() (or Collider::SyncTransform) after a mid-frame
// teleport that a query in the same frame must see.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class SceneObject;

struct RayHit {
    Collider* collider = nullptr;
    SceneObject* gameObject = nullptr;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

namespace Physics {

// `direction` need not be unit length; a zero direction hits nothing.
bool RayCast(const Vec3& origin, const Vec3& direction, float maxDistance, RayHit& hit,
             uint32_t layerMask = kAllLayers);
// The ray from a toward b, no farther than b.
bool LineCast(const Vec3& a, const Vec3& b, RayHit& hit, uint32_t layerMask = kAllLayers);
// The nearest hit among the colliders `accept` takes, ties to the one that
// joined first: RayCastAll's first such hit, without testing the others.
bool RayCastWhere(const Vec3& origin, const Vec3& direction, float maxDistance, RayHit& hit,
                  bool (*accept)(const Collider&), uint32_t layerMask = kAllLayers);
// Every collider the ray enters, nearest first; returns the count.
int RayCastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RayHit>& out,
               uint32_t layerMask = kAllLayers);
// Colliders touching the shape, in the order they joined the index. `out`
// is cleared first; returns the count.
int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, uint32_t layerMask = kAllLayers);
int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, std::vector<Collider*>& out,
               uint32_t layerMask = kAllLayers);

// Re-reads the placement of every collider whose object moved.
void SyncTransforms();

// Whether a query now would answer from the index as it stands, with nothing
// to re-read first. A query re-reading colliders that just joined can
// reorder the index for the queries after it; while this holds, leaving out
// a query whose answer is not needed changes nothing for the others.
bool Synced();

}  // namespace Physics

}  // namespace engine
