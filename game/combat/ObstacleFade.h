// Trees, fences and buildings between the run camera and the hero turn
// see-through while they hide him, and come back once he is clear. The
// obstacles of a level scene are the objects tagged as obstacles; each of
// their mesh parts fades on its own, so only the crown of a tree or the one
// house in the way goes pale. Owns the faded materials it swaps in and the
// list of parts of the scene on show; the scene owns the objects.
#pragma once
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace ObstacleFade {

// Opacity of an obstacle part that hides the hero, and the seconds a fade
// out or back takes.
inline constexpr float kHiddenAlpha = 0.35f;
inline constexpr float kFadeSeconds = 0.25f;

// The line from the eye to the target passes through the box (the target
// standing inside it does not count: a roof over the hero hides nothing).
bool Hides(const engine::Vec3& eye, const engine::Vec3& target, const engine::Vec3& boxMin, const engine::Vec3& boxMax);

// One frame: collects the obstacles when the level scene under `root` is
// new, then moves each part's opacity toward faded or shown. The eye is the
// camera, the hero is where he stands.
void Step(engine::SceneObject* root, const engine::Vec3& eye, const engine::Vec3& hero, float dt);
// The parts now drawn see-through (fading out, faded, or coming back).
size_t FadedCount();
// Drops what it knows of the scene (the level is left).
void Clear();

}  // namespace ObstacleFade
