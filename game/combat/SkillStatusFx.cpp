/*
 * Finds the particle system once in Bind, on the object or else below it, and restarts it at each
 * Idle.
 */
#include "game/combat/SkillStatusFx.h"

#include "engine/scene/SceneObject.h"

void SkillStatusFx::Bind() {
    auto* ps = gameObject->GetComponent<engine::ParticleSystem>();
    if (!ps) ps = gameObject->GetComponentInChildren<engine::ParticleSystem>(true);
    particle = ps;
}

void SkillStatusFx::Idle() {
    BaseObj::Idle();
    if (engine::ParticleSystem* p = particle.Get()) {
        p->Stop(true);
        p->Play();
    }
}
