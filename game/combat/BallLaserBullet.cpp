/*
 * Runs the energy ball as a Bullet with its own clock for damage and its own way of leaving.
 * Update spends lifetime, pulses through hitenemy and then moves the ball or meets a wall in
 * CheckGrounded. Exit has two stages: the first call normally puts the ball to sleep and starts
 * the fade, and Bullet::Exit, which parks it, follows when the tween completes. isAwake tells the
 * stages apart, and Idle resets it for the next flight.
 */
#include "game/combat/BallLaserBullet.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/WeaponTargets.h"
#include "game/profile/UserData.h"

void BallLaserBullet::Bind() {
    Bullet::Bind();
    std::vector<engine::ParticleSystem*> found;
    gameObject->GetComponentsInChildren(found, true);
    m_ParticleMaterials.clear();
    m_ParticleColors.clear();
    for (auto* p : found) {
        m_ParticleMaterials.emplace_back(p);
        // Two entries per effect, A at 2 * i and B at 2 * i + 1; SetTint relies on this layout.
        m_ParticleColors.push_back(p->startColorA);
        m_ParticleColors.push_back(p->startColorB);
    }
}

void BallLaserBullet::SetTint(float alpha) {
    m_tint = alpha;
    for (size_t i = 0; i < m_ParticleMaterials.size(); ++i)
        if (engine::ParticleSystem* p = m_ParticleMaterials[i].Get()) {
            // Start from the stored colours each time: scaling the current ones would multiply the
            // alphas of successive fade steps together.
            p->startColorA = m_ParticleColors[2 * i];
            p->startColorB = m_ParticleColors[2 * i + 1];
            p->startColorA.w *= alpha;
            p->startColorB.w *= alpha;
        }
}

// The fade callbacks hold this, so both tweens must be dead before the ball is reused, parked
// early or destroyed.
void BallLaserBullet::StopFade() {
    m_fade.Kill();
    m_shrink.Kill();
    m_fade = engine::Tween();
    m_shrink = engine::Tween();
}

void BallLaserBullet::Idle() {
    // First of all, so that a fade left from the last flight cannot finish later and park the new
    // one.
    StopFade();
    Bullet::Idle();
    SetTint(1);
    m_AtkedEnemy.clear();
    isAwake = true;
    isGround = false;
    curAtkSpan = 0;
}

void BallLaserBullet::Update() {
    if (exit || !isAwake) return;
    const float dt = engine::Time::fixedDeltaTime;
    lifetime -= double(dt);
    if (lifetime < 0) {
        Exit();
        return;
    }
    // A pulse in the launch step and then one every atkSpan: the spacing is
    // tested before the step is spent, with room for float drift, so steps
    // of 0.02 give exactly one pulse in four.
    if (curAtkSpan <= kDrift) {
        // With 0.08 between pulses and steps of 0.02, the value after each step runs 0.06, 0.04,
        // 0.02, 0, and the fifth step pulses again. Adding the span instead of setting it carries
        // the small remainder over.
        curAtkSpan += atkSpan;
        hitenemy();
    }
    curAtkSpan -= dt;
    if (isrun) CheckGrounded();
}

void BallLaserBullet::CheckGrounded() {
    const float step = engine::Time::fixedDeltaTime * movespeed;
    const engine::Vec3 pos = transform->position();
    // Looks 0.8 beyond the step, so the ball stops short of the wall instead of sinking its body
    // into it.
    if (WeaponTargets::WallAlong(pos, FlightDir(), step + 0.8f)) {
        isrun = false;
        PlayWallFx(pos, 2);
        // Must be set before Exit, which otherwise would start the slow fade.
        isGround = true;
        Exit();
        return;
    }
    StepForward(step);
}

// No enemy is remembered as hit, so one that stays close takes damage on every pulse. The enemy's
// own radius widens the reach: 1.5 plus a radius of 0.5 hits anything nearer than 2.
void BallLaserBullet::hitenemy() {
    const engine::Vec3 here = transform->position();
    const int64_t atk = UserData::instance ? UserData::instance->CurrentAtk() : 0;
    const auto& targets = WeaponTargets::Enemies();
    for (int i = int(targets.size()) - 1; i >= 0; --i) {
        const WeaponTargets::Target& t = targets[size_t(i)];
        if (!(glm::length(t.pos - here) < m_AtkRadius + t.radius) || !WeaponTargets::Alive(t.obj)) continue;
        WeaponTargets::Hit(t.obj, _dir, repel, atk, Damage(), Crit);
        PlayFx(engine::Vec3(t.pos.x, 1, t.pos.z));
    }
}

void BallLaserBullet::Exit() {
    if (exit) return;
    // Read before isAwake is cleared, since an already sleeping ball means the fade has begun.
    const bool fading = !isAwake;
    isAwake = false;
    // A wall, a second exit while fading (a run reset) or no tween clock: gone now.
    if (isGround || fading) {
        StopFade();
        Bullet::Exit();
        return;
    }
    m_fade = engine::TweenManager::To([this] { return m_tint; }, [this](float a) { SetTint(a); }, kFadeTo, kFadeTime);
    // The shrink goes through a reference that is looked up on each use, so a scene object that is
    // gone is skipped.
    engine::ObjectRef self = gameObject->ref();
    m_shrink = engine::TweenManager::To(
                   [self] {
                       engine::SceneObject* o = self.Get();
                       return o ? o->transform().localScale() : engine::Vec3(kFadeTo);
                   },
                   [self](engine::Vec3 s) {
                       if (engine::SceneObject* o = self.Get()) o->transform().SetLocalScale(s);
                   },
                   engine::Vec3(kFadeTo), kFadeTime)
                   .OnComplete([this] {
                       m_fade = engine::Tween();
                       m_shrink = engine::Tween();
                       Bullet::Exit();
                   });
}
