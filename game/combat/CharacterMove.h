// The hero's step through the physics world: kept apart so the controller
// does not see the physics headers. Moves only the object it is given.
#pragma once
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

// Moves `obj` by `delta` with its character mover, sliding along walls;
// false when it has none (the caller moves it plainly).
bool CharacterMove(engine::SceneObject& obj, const engine::Vec3& delta);
