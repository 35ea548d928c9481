/*
 * Moves a ball in a straight line, hurts the hero at intervals while he is in reach, and ends it
 * in one of two ways. A wall parks it at once, while the end of its life starts two tweens that
 * dim and shrink it before Park returns it. Bind records the particle colours once, and Idle uses
 * them to undo an earlier fade. The firer must set dir after Idle, which clears it; a zero dir
 * means the ball's own forward.
 */
#include "game/enemies/EnemyBallLaserBullet.h"

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/playcontarl.h"

float EnemyBallLaserBullet::HeroRadius() {
    if (::playcontarl* p = PlayerCtrl::playcontarl)
        if (auto* cc = p->gameObject()->GetComponent<engine::CharacterController>()) return cc->radius;
    return 0;
}

// Fills two parallel lists, in which index i means the same particle system. They are only
// appended to, so Bind must run once per object.
void EnemyBallLaserBullet::Bind() {
    EnemyBullet::Bind();
    std::vector<engine::ParticleSystem*> all;
    gameObject->GetComponentsInChildren(all, true);
    for (engine::ParticleSystem* ps : all) {
        m_ParticleMaterials.emplace_back(ps);
        m_ParticleColors.push_back(ps->startColorA);
    }
}

// Kills the tweens before restoring anything: a shrink left running would overwrite the scale, and
// its completion would park a ball already in use again.
void EnemyBallLaserBullet::Idle() {
    EnemyBullet::Idle();
    m_Fade.Kill();
    m_Shrink.Kill();
    m_Fading = false;
    isC = false;
    for (size_t i = 0; i < m_ParticleMaterials.size(); ++i)
        if (engine::ParticleSystem* ps = m_ParticleMaterials[i].Get()) {
            ps->startColorA = m_ParticleColors[i];
            ps->Play();
        }
    transform->SetLocalScale(engine::Vec3(1));
    isAwake = true;
    isGround = false;
    isrun = true;
    curAtkSpan = 0;
    dir = engine::Vec3(0);
}

void EnemyBallLaserBullet::Update() {
    if (exit || !isAwake) return;
    const float dt = engine::Time::fixedDeltaTime;
    lefttime -= dt;
    curAtkSpan -= dt;
    if (lefttime < 0) {
        Exit();
        return;
    }
    if (curAtkSpan <= 0) {
        // Adding the span keeps the overshoot, so the average rate holds. With steps of 0.02 s and
        // a span of 0.08 s, the timer fires on about every fourth step. It runs on while the hero
        // is out of reach, so on entering he waits for the next tick.
        curAtkSpan += atkSpan;
        if (glm::distance(transform->position(), PlayerCtrl::GetRealPos()) < m_AtkRadius + HeroRadius())
            PlayerCtrl::HurtPlayer(atkvalue);
    }
    if (!isrun) return;
    // The direction the firer gave; the ball's own facing may be scaled or tilted.
    engine::Vec3 d = glm::length(dir) > 1e-6f ? glm::normalize(dir) : transform->forward();
    engine::RayHit hit;
    // Looks further than this step's travel so the ball stops short of the wall: at speed 5 and a
    // step of 0.02 s, the ray is 0.1 + 0.8 = 0.9 long.
    if (engine::Physics::RayCast(transform->position(), d, dt * movespeed + kProbeExtra, hit) && hit.gameObject &&
        hit.gameObject->CompareTag(ObjTag::Collide)) {
        isGround = true;
        Exit();
        return;
    }
    transform->Translate(d * (dt * movespeed), engine::Space::World);
}

// May be called again during the fade; m_Fading makes that a no-op, so the tweens start only once.
void EnemyBallLaserBullet::Exit() {
    if (exit || m_Fading) return;
    // Stops Update at its first line, which ends both damage and movement for the length of the
    // fade.
    isAwake = isrun = false;
    if (isGround) {
        Park();
        return;
    }
    // Fades where it stands, then goes back; it hurts nobody meanwhile.
    m_Fading = true;
    const engine::TweenTargetId id = gameObject->id();
    auto alive = [](engine::TweenTargetId t) { return engine::World::Get().FindById(t) != nullptr; };
    // The setter works on its own copies of the references and colours, so it does not read this
    // object's lists while it runs.
    std::vector<engine::ComponentRef<engine::ParticleSystem>> parts = m_ParticleMaterials;
    std::vector<engine::Vec4> from = m_ParticleColors;
    m_Fade = engine::TweenManager::To(
                 [] { return 0.0f; },
                 [parts, from](float t) {
                     for (size_t i = 0; i < parts.size(); ++i)
                         if (engine::ParticleSystem* ps = parts[i].Get()) {
                             engine::Vec4 c = from[i];
                             // Goes from the recorded alpha to 0.2: starting at 1, halfway through
                             // it is 1 + (0.2 - 1) * 0.5 = 0.6.
                             c.w = from[i].w + (0.2f - from[i].w) * t;
                             ps->startColorA = c;
                         }
                 },
                 1.0f, kFadeSeconds)
                 .SetTarget(id, alive);
    // The callbacks hold raw pointers to the transform and the ball, hence the target id and the
    // test that World still finds the object.
    engine::Transform* t = transform;
    m_Shrink = engine::TweenManager::To([t] { return t->localScale(); },
                                        [t](const engine::Vec3& v) { t->SetLocalScale(v); }, engine::Vec3(0.2f),
                                        kFadeSeconds)
                   .SetTarget(id, alive)
                   .OnComplete([this] { Park(); });
}

void EnemyBallLaserBullet::Park() {
    m_Fading = false;
    // The qualified call runs the base version; a plain Exit() would enter the override and start
    // another fade.
    EnemyBullet::Exit();
}
