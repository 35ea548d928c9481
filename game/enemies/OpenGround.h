// Keeps every enemy within the hero's reach: spawn points with a clear line
// to the hero come first, and an enemy that has stood out of reach (no hit
// taken, an obstacle in the line of fire) for a while moves to open ground
// where the camera sees neither where it leaves nor where it lands. Owns
// only its timers, which live on the enemies; never spawns or kills.
#pragma once
#include <vector>

#include "engine/core/Math.h"

class EnemyObj;

namespace OpenGround {

// Seconds without a hit, shot blocked, before an enemy is moved.
inline constexpr float kOutOfReachSeconds = 8.0f;
// Height of the line of fire above the ground.
inline constexpr float kShotHeight = 1.0f;

// No obstacle between the two points at shot height.
bool ClearShot(const engine::Vec3& from, const engine::Vec3& to);
// The point is outside the camera's view (no camera: everything is).
bool OutOfView(const engine::Vec3& point);
// Keeps the points with a clear shot at the hero when there are at least
// two of them; otherwise leaves the list as it is.
void PreferClearShots(std::vector<engine::Vec3>& points, const engine::Vec3& hero);
// One frame: counts each live enemy's time out of reach and moves those
// past the limit. Returns how many were moved.
int Step(float dt);

}  // namespace OpenGround
