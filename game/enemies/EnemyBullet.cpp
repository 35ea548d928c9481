/*
 * Runs the life of a pooled attack object, from joining the physics step in AddUpdate to leaving
 * it in Exit. SetMoveSpeed arms it and picks the behaviour: atktype 2 flies and can hit, while the
 * others only wait for their time to run out. Set range before SetMoveSpeed, which derives the
 * life from it.
 */
#include "game/enemies/EnemyBullet.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/PlayerCtrl.h"
#include "game/framework/MonoBase.h"

// The object's own particle system is preferred; the first child is tried only when there is none.
void EnemyBullet::Bind() {
    auto* ps = gameObject->GetComponent<engine::ParticleSystem>();
    if (!ps)
        if (engine::SceneObject* first = gameObject->child(0)) ps = first->GetComponent<engine::ParticleSystem>();
    particle = ps;
}

void EnemyBullet::Idle() {
    BaseObj::Idle();
    isC = false;
}

// m_Registered stops a second registration, which would step the bullet twice per physics step.
// Without a MonoBase nothing is recorded, so a later call can still register it.
void EnemyBullet::AddUpdate() {
    if (m_Registered || !MonoBase::Instance) return;
    MonoBase::Instance->AddfixeUpdate(this);
    m_Registered = true;
}

void EnemyBullet::Exit() {
    if (exit) return;
    BaseObj::Exit();
    if (m_Registered && MonoBase::Instance) MonoBase::Instance->RemovefixeUpdate(this);
    m_Registered = false;
    // Lets a holder of an old pointer notice reuse by comparing the number it saved with
    // generation().
    ++m_Generation;
}

void EnemyBullet::Play() {
    if (auto* ps = particle.Get()) ps->Play();
}

void EnemyBullet::SetMoveSpeed(int32_t at, double speed, int64_t atk) {
    atktype = at;
    atkvalue = atk;
    movespeed = float(speed);
    spwantime = float(engine::Time::time);
    // A range of 10 at speed 5 gives 2 s. For atktype 2 Update counts this down; for the others it
    // stays fixed and is compared with the time since spwantime.
    lefttime = speed > 0 ? float(range / speed) : kDefaultLife;
}

void EnemyBullet::Push() {
    if (auto* ps = particle.Get()) ps->Stop(true);
    transform->SetPosition(engine::Vec3(1000, 1000, 1000));
}

void EnemyBullet::Update() {
    if (exit) return;
    const float dt = engine::Time::fixedDeltaTime;
    if (atktype != 2) {
        if (float(engine::Time::time) - spwantime > lefttime) Exit();
        return;
    }
    lefttime -= dt;
    if (lefttime < 0) {
        Exit();
        return;
    }
    const engine::Vec3 me = transform->position();
    const engine::Vec3 hero = PlayerCtrl::GetRealPos();
    // Height is left out, so the hit is a flat circle around the bullet.
    const float dx = hero.x - me.x, dz = hero.z - me.z;
    if (std::sqrt(dx * dx + dz * dz) < kHitDistance) {
        PlayerCtrl::HurtPlayer(atkvalue);
        Exit();
        return;
    }
    // The wall probe looks where the shot actually flies.
    const engine::Vec3 fwd = transform->forward();
    engine::RayHit hit;
    // The ray covers exactly this step's travel, so a wall is met before the bullet moves through
    // it. Setting isC skips the probe.
    if (!isC && engine::Physics::RayCast(me, fwd, dt * movespeed, hit) && hit.gameObject &&
        hit.gameObject->CompareTag(ObjTag::Collide)) {
        Exit();
        return;
    }
    transform->Translate(fwd * (dt * movespeed), engine::Space::World);
}
