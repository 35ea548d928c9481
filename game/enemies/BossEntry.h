// Where the final boss enters its arena: where the player sees it, never off
// screen. Its planned spot stands when the camera sees it well inside the
// screen; otherwise the boss comes in at the seen point nearest to that side
// of the hero, as far out as the view allows (with a clear shot when there
// is one).
#pragma once
#include "engine/core/Math.h"

namespace BossEntry {

// Never closer to the hero than this: the boss fills its bar before it moves.
inline constexpr float kMinHeroDistance = 5.0f;

// The camera sees the point well inside the screen, clear of the edges and
// of the bars and skill buttons along the top (no camera: true, there is no
// view to miss).
bool WellInView(const engine::Vec3& point);
engine::Vec3 Place(const engine::Vec3& planned, const engine::Vec3& hero);

}  // namespace BossEntry
