// Registers the collider components under their template type names:
// "BoxCollider", "SphereCollider", "CapsuleCollider", "CharacterController"
// and "BoxCollider2D". Call once at start-up, before any template loads.
#pragma once

namespace engine {

void RegisterPhysicsComponents();

}  // namespace engine
