/*
 * Ties five component classes to string names in ComponentRegistry through one explicit call.
 * Another component joins by gaining a Register line in the function and an include for its class.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<CharacterController>("CharacterController");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
}

}  // namespace engine
