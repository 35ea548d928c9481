/*
 * Starts a pooled orb, steers it to the hero and ends it. Gather only takes orbs from the pool and
 * places them; after that each orb's own Update moves it and calls Exit when its time or distance
 * runs out. AddUpdate and Exit are a pair around m_Registered, so an orb is on the frame list at
 * most once.
 */
#include "game/combat/AngryFx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/PlayerCtrl.h"
#include "game/framework/MonoBase.h"
#include "game/framework/PoolManager.h"

namespace {
// Two orbs of each kind on a ring around the hero, chest high.
constexpr int kPerKind = 2;
constexpr float kRingRadius = 2.6f;
constexpr float kRingHeight = 1.0f;
}  // namespace

void AngryFx::Bind() {
    auto* ps = gameObject->GetComponent<engine::ParticleSystem>();
    if (!ps) ps = gameObject->GetComponentInChildren<engine::ParticleSystem>(true);
    particle = ps;
}

void AngryFx::Idle() {
    // Life counts from here, so a reused orb gets its full time again.
    starttime = engine::Time::time;
    BaseObj::Idle();
    if (engine::ParticleSystem* p = particle.Get()) {
        p->Stop(true);
        p->Play();
    }
}

void AngryFx::AddUpdate() {
    if (m_Registered || !MonoBase::Instance) return;
    m_Registered = true;
    MonoBase::Instance->AddUpdate(this);
}

void AngryFx::Exit() {
    if (m_Registered && MonoBase::Instance) MonoBase::Instance->RemoveUpdate(this);
    m_Registered = false;
    BaseObj::Exit();
}

void AngryFx::Update() {
    if (exit) return;
    const engine::Vec3 target = PlayerCtrl::GetRealPos();
    const engine::Vec3 at = transform->position();
    // At 60 frames a second this is 6/60 = 0.1 of the remaining way. The clamp keeps a frame
    // longer than 1/6 s from carrying the orb past the hero.
    const float t = std::clamp(engine::Time::deltaTime * kPull, 0.0f, 1.0f);
    const engine::Vec3 next = at + (target - at) * t;
    transform->SetPosition(next);
    if (engine::Time::time - starttime >= kLife || glm::length(target - next) <= kReach) Exit();
}

void AngryFx::Gather(const engine::Vec3& center) {
    const int total = kKinds * kPerKind;
    for (int i = 0; i < total; ++i) {
        BaseObj* orb = PoolManager::GetObj(BaseObjType::angryfx, i % kKinds);
        if (!orb) continue;
        // Eight orbs stand 45 degrees apart, and the two of one kind, such as 1 and 5, face each
        // other across the ring.
        const float a = float(i) / float(total) * 6.2831853f;
        orb->transform->SetPosition(center + engine::Vec3(std::sin(a) * kRingRadius, kRingHeight, std::cos(a) * kRingRadius));
    }
}
