/*
 * Wraps one effect object behind weak handles. The constructor takes the object and finds its main
 * particle system; Fire moves, shows and restarts the whole effect, and Hide switches it off. With
 * a null or destroyed object the methods do nothing and Shown is false.
 */
#include "game/combat/SkillFX.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace {
// The frost skill's ice spikes spring out of the ground by their own clip.
constexpr int32_t kFrostSkill = 0;
}

SkillFX::SkillFX(engine::SceneObject* obj, int32_t id) : skillid(id) {
    if (!obj) return;
    gameObject = obj->ref();
    transform = gameObject;
    auto* ps = obj->GetComponent<engine::ParticleSystem>();
    // The particle system may sit on the first child instead of the root.
    if (!ps && obj->childCount() > 0) ps = obj->child(0)->GetComponent<engine::ParticleSystem>();
    particleSystem = ps;
}

void SkillFX::PlayAll(engine::SceneObject* o) {
    // Every layer of the effect restarts, not only the main one.
    std::vector<engine::ParticleSystem*> all;
    o->GetComponentsInChildren(all, true);
    for (engine::ParticleSystem* p : all) {
        p->Stop(true);
        p->Play();
    }
}

void SkillFX::Fire(const engine::Vec3& pos) {
    engine::SceneObject* o = gameObject.Get();
    if (!o) return;
    // Moved before it is switched on and played, so the effect does not start at its previous
    // place.
    o->transform().SetPosition(pos);
    o->SetActive(true);
    PlayAll(o);
    if (skillid == kFrostSkill)
        if (engine::SceneObject* ice = o->FindChild("bingci"))
            if (auto* a = ice->GetComponent<engine::Animator>()) a->Play("bingci", 0, 0);
}

void SkillFX::Hide() {
    if (engine::SceneObject* o = gameObject.Get()) o->SetActive(false);
}

// Stays true after Fire until Hide, even when the particles have run out.
bool SkillFX::Shown() const {
    engine::SceneObject* o = gameObject.Get();
    return o && o->activeSelf();
}
