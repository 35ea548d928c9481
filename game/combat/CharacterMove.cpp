/*
 * Passes a step to the object's enabled character controller and returns false, moving nothing,
 * when there is none.
 */
#include "game/combat/CharacterMove.h"

#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"

bool CharacterMove(engine::SceneObject& obj, const engine::Vec3& delta) {
    auto* cc = obj.GetComponent<engine::CharacterController>();
    if (!cc || !cc->isActiveAndEnabled()) return false;
    cc->Move(delta);
    return true;
}
