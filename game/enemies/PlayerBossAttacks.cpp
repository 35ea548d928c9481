// The final boss's attack patterns: gun, arrow volleys, spread gun, lasers,
// bombardment, ball lasers and the sword.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/scene/World.h"
#include "game/audio/SoundCore.h"
#include "game/audio/SoundEnum.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/EnemyBallLaserBullet.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemySwordWeapon.h"
#include "game/enemies/PlayerBossControl.h"
#include "game/framework/GRes.h"
#include "game/framework/GameEnter.h"
#include "game/framework/PoolManager.h"
#include "game/tables/Table.h"

using engine::Vec3;

namespace {
// Indices into the enemyBossBullet pools, as TakeBullet passes them on.
constexpr int32_t kGunBullet = 0, kSpreadBullet = 1, kBeam = 2, kBall = 6;
constexpr float kLaserWarnSeconds = 10, kVolleyMarkSeconds = 10, kBlastSeconds = 2;
constexpr float kVolleyDelay = 1, kBombardReady = 2;
// The square of a 1.5 unit radius, so BombHits needs no square root.
constexpr float kBombRadiusSq = 2.25f;

float Yaw(const engine::Transform& t) { return t.eulerAngles().y; }

void PlayFirstChild(engine::SceneObject* o) {
    if (!o) return;
    if (engine::SceneObject* first = o->child(0))
        if (auto* ps = first->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// Reaches inactive children too, where PlayFirstChild starts just the system on the first child
// itself.
void PlayAll(engine::SceneObject* o) {
    if (!o) return;
    std::vector<engine::ParticleSystem*> all;
    o->GetComponentsInChildren(all, true);
    for (auto* ps : all) ps->Play();
}
}  // namespace

// Fans out around -2.5 degrees, alternating sides: shots 0 to 4 get -2.5, 0.5, -5.5, 6.5 and
// -11.5, so neighbouring shots end up 6 degrees apart after the first three.
float PlayerBossControl::SpreadOffset(int32_t i) {
    if (i <= 0) return -2.5f;
    if (i % 2 == 1) return 3.0f * float(i) - 2.5f;
    return -2.5f - 3.0f * float(i - 1);
}

// Odd beams go to one side and even ones to the other. With a step of 10, beams 0 to 4 get -2.5,
// 7.5, -22.5, 27.5 and -42.5. Warnings and beams both use this, which is what makes them line up.
float PlayerBossControl::LaserOffset(int32_t i, float step) {
    if (i == 0 || i % 2 == 1) return -2.5f + float(i) * step;
    return -2.5f - float(i) * step;
}

bool PlayerBossControl::BombHits(const Vec3& marker, const Vec3& hero) {
    const Vec3 d(hero.x - marker.x, hero.y, hero.z - marker.z);
    // The small allowance lets a hero exactly on the edge count as hit despite rounding.
    return glm::dot(d, d) <= kBombRadiusSq + 1e-4f;
}

// ------------------------------------------------------------------ dispatch

void PlayerBossControl::ChageBossAtk(float dt) {
    // Stages differ in what runs side by side: AtkType fires the held weapon, AtkSkill1 lays arrow
    // volleys and BossSkill4 drops bombs. Each keeps its own timer, so they overlap freely.
    switch (m_AtkTypeCount) {
    case 1: AtkType(dt); AtkSkill1(dt); break;
    case 2: case 3: case 6: AtkType(dt); break;
    case 4:
        // Entered once per use of the flag: the boss turns invincible and calls the bombardment.
        // Until SkillEnd is set, later frames stop at the test below and neither the weapon nor
        // the bombs run.
        if (!m_Atk4Started) {
            m_Atk4Started = true;
            SetAni("Run", 99);
            m_Invincible = true;
            SetWeights(0, 0);
            BossAtk4();
            return;
        }
        if (!SkillEnd) return;
        AtkType(dt);
        BossSkill4(dt);
        break;
    case 5: AtkSkill1(dt); BossSkill4(dt); AtkType(dt); break;
    default: break;
    }
}

// The weapon id is not the attack number: id 7 runs BossAtk5. An id that is not listed makes this
// step do nothing.
void PlayerBossControl::AtkType(float dt) {
    switch (m_UseWeaponId) {
    case 1: BossAtk1(dt); break;
    case 2: BossAtk2(dt); break;
    case 3: BossAtk3(dt); break;
    case 6: BossAtk6(dt); break;
    case 7: BossAtk5(dt); break;
    default: break;
    }
}

// ------------------------------------------------------------------ projectiles

EnemyBullet* PlayerBossControl::TakeBullet(int32_t index) {
    BaseObj* obj = PoolManager::GetObj(BaseObjType::enemyBossBullet, index);
    if (!obj) return nullptr;
    if (auto* b = dynamic_cast<EnemyBullet*>(obj)) return b;
    // An object of another type is sent back through Exit, so it does not stay in play without an
    // owner.
    obj->Exit();
    return nullptr;
}

void PlayerBossControl::MuzzleFx() {
    if (engine::ParticleSystem* fx = m_WeaponFx.Get()) fx->Play();
}

void PlayerBossControl::ShootForward(int32_t index, float yawOffset, bool bossScale) {
    EnemyBullet* b = TakeBullet(index);
    if (!b) return;
    engine::SceneObject* muzzle = m_BullPos.Get();
    // Without a muzzle the shot starts at the boss's root.
    const Vec3 at = muzzle ? muzzle->transform().position() : transform->position();
    b->transform->SetPosition(at);
    // Set on both paths because a pooled bullet may still carry the scale of its last use.
    b->transform->SetLocalScale(bossScale ? transform->localScale() : Vec3(1));
    const Vec3 e = transform->eulerAngles();
    b->transform->SetEulerAngles(Vec3(e.x, e.y + yawOffset, e.z));
    b->range = float(AtkRange);
    // Read after the rotation is set, since forward() follows from it; the ball keeps a direction
    // of its own and needs the same value.
    b->_dir = b->transform->forward();
    if (auto* ball = dynamic_cast<EnemyBallLaserBullet*>(b)) ball->dir = b->_dir;
    b->Play();
    b->SetMoveSpeed(2, m_BulltMoveSpeed, atkvalue);
}

void PlayerBossControl::BossAtk1(float dt) {
    // The timer runs on while IsAtk1 is false, so a shot that came due in the meantime goes off as
    // soon as attacking is allowed.
    m_CurrentAtkSpeed -= dt;
    if (m_CurrentAtkSpeed > 0 || !IsAtk1) return;
    m_CurrentAtkSpeed = atkspeed;
    SetAni("Atk", 1);
    SoundCore::Play(SoundEnum::voice_rifle);
    MuzzleFx();
    ShootForward(kGunBullet, 0, true);
}

void PlayerBossControl::BossAtk5(float dt) {
    // This countdown is shared with the gun and the spread gun, so what is left of it carries over
    // when the weapon changes.
    m_CurrentAtkSpeed -= dt;
    if (m_CurrentAtkSpeed > 0 || !IsAtk1) return;
    m_CurrentAtkSpeed = atkspeed;
    SetAni("Atk", 1);
    SoundCore::Play(SoundEnum::voice_balllaser_fire);
    MuzzleFx();
    ShootForward(kBall, 0, true);
}

void PlayerBossControl::BossAtk2(float dt) {
    const BOSSAI& b = *m_BossTable;
    m_CurrentAtkSpeed -= dt;
    AtkTime2 -= dt;
    WaitTime2 -= dt;
    // One cycle lasts firetime2 and opens with alerttime2 of warning. With 5 and 2 the boss stands
    // for 2 s under the warning, fires for about 3 s, then walks again. Below 0 the cycle is over
    // and the next starts once IsAtk1 allows it.
    if (AtkTime2 < 0) {
        m_IsMove = true;
        FacePlayer(kTurnFactor);
        if (!IsAtk1) return;
        if (engine::SceneObject* warn =
                m_SpreadWarnings.Show(transform->position(), transform->eulerAngles(), float(b.alerttime2))) {
            // The warning is sized by the attack range: a range of 9 gives particles of size 3.
            const float size = float(AtkRange) / 3;
            for (const char* n : {"glow", "di"})
                if (engine::SceneObject* o = warn->FindChild(n))
                    if (auto* ps = o->GetComponent<engine::ParticleSystem>()) {
                        ps->startSize = engine::Vec2(size, size);
                        ps->Restart();  // a reused warning starts over
                    }
        }
        AtkTime2 = float(b.firetime2);
        WaitTime2 = float(b.alerttime2);
        // The countdown of the new cycle begins with the next frame.
        return;
    }
    m_IsMove = false;
    SetAni("Run", 0);
    // m_CurrentAtkSpeed has kept falling during the warning, so the first volley can follow it
    // directly.
    if (WaitTime2 > 0) return;
    FacePlayer(float(b.fireAngelChange));
    if (m_CurrentAtkSpeed >= 0) return;
    SoundCore::Play(SoundEnum::voice_BOSS_shotgun);
    m_CurrentAtkSpeed = atkspeed;
    SetAni("Atk", 1);
    MuzzleFx();
    const int32_t n = int32_t(b.atktrajectory2);
    // These pellets use unit scale instead of the boss's own, which is what the false stands for.
    for (int32_t i = 0; i < n; ++i) ShootForward(kSpreadBullet, SpreadOffset(i), false);
}

// ------------------------------------------------------------------ lasers

void PlayerBossControl::BossAtk3(float dt) {
    const BOSSAI& b = *m_BossTable;
    // StopTime3 is the rest after a sweep and WaitTime3 the time from warning to beams. StartAtk3
    // holds from the warning until StepSweep finishes, and CreateAtk3 lets the beams appear once
    // within it.
    StopTime3 -= dt;
    WaitTime3 -= dt;
    if (StopTime3 >= 0) return;
    const int32_t n = int32_t(b.laserquantity);
    engine::SceneObject* muzzle = m_BullPos.Get();
    const Vec3 at = muzzle ? muzzle->transform().position() : transform->position();
    if (!StartAtk3) {
        Vec3 to = PlayerPos() - transform->position();
        // Flattened so the boss turns on the spot without tilting toward a hero at another height.
        to.y = 0;
        // A hero straight above or below gives no direction, so the old facing stays.
        if (to.x != 0 || to.z != 0) transform->SetRotation(engine::LookRotation(to));
        StartAtk3 = CreateAtk3 = true;
        WaitTime3 = float(b.alerttime3);
        SoundCore::Play(SoundEnum::voice_BOSS_Laser);
        const float yaw = Yaw(*transform);
        for (int32_t i = 0; i < n; ++i)
            m_LaserWarnings.Show(at, Vec3(0, yaw + LaserOffset(i, float(b.laserangel)), 0), kLaserWarnSeconds);
    }
    if (WaitTime3 < 0 && CreateAtk3) {
        CreateAtk3 = false;
        m_Invincible = true;
        PlayerCtrl::laserblist.clear();
        // Read again, so the beams match the warnings as long as nothing has turned the boss in
        // between.
        const float yaw = Yaw(*transform);
        for (int32_t i = 0; i < n; ++i) {
            EnemyBullet* beam = TakeBullet(kBeam);
            // When no further beam can be had, the sweep goes on with those already placed.
            if (!beam) break;
            beam->transform->SetPosition(at);
            beam->transform->SetEulerAngles(Vec3(0, yaw + LaserOffset(i, float(b.laserangel)), 0));
            // As children of the boss the beams follow his rotation, so StepSweep has to turn just
            // him.
            beam->gameObject->SetParent(gameObject, true);
            beam->range = 1000000.0f;
            beam->Play();
            beam->SetMoveSpeed(2, m_BulltMoveSpeed, atkvalue);
            // EndSweep finds the beams through this list; one left out of it would not be sent
            // back there.
            PlayerCtrl::laserblist.push_back(beam);
        }
        if (engine::ParticleSystem* fx = m_AtkFx3.Get()) {
            if (engine::SceneObject* holder = fx->gameObject()->parent()) holder->SetActive(true);
            fx->Play();
        }
        // Hands over to StepSweep, which measures its angles from the yaw stored here.
        m_Sweeping = true;
        m_SweepTime = 0;
        m_SweepYaw0 = Yaw(*transform);
    }
}

// As many as the row's loops can show at once: a laser warning stays up
// for its fixed time while sweeps follow one another, a spread warning for
// alerttime2 of every firetime2. A loop faster than a second (no content
// has one) grows the set as it goes instead of reserving hundreds.
void PlayerBossControl::ReserveWarnings() {
    const BOSSAI& b = *m_BossTable;
    // Warnings that overlap, plus one spare: shown for 10 s with a loop of 4 s gives ceil(2.5) + 1
    // = 4. A loop under 1 s is counted as 1 s.
    auto atOnce = [](double shown, double every) {
        return size_t(std::ceil(std::max(0.0, shown) / std::max(1.0, every))) + 1;
    };
    // The swing back from the right to the start is not counted, so the loop comes out shorter
    // than StepSweep makes it and the reserve errs on the large side. A speed of 0 adds no time.
    const double sweep = b.waittime + (b.Rangelspeed > 0 ? b.Rangel / b.Rangelspeed : 0) +
                         (b.Langelspeed > 0 ? b.Langel / b.Langelspeed : 0);
    const double laserLoop = b.alerttime3 + sweep + b.dizztime;
    // A laser loop shows one warning per beam, a spread cycle a single one.
    m_LaserWarnings.Reserve(size_t(std::max(0.0, b.laserquantity)) * atOnce(kLaserWarnSeconds, laserLoop));
    m_SpreadWarnings.Reserve(atOnce(b.alerttime2, b.firetime2));
}

// Waits, turns right by Rangel, then left past the start by Langel, at the
// table's speeds; the beams turn with the boss.
void PlayerBossControl::StepSweep(float dt) {
    const BOSSAI& b = *m_BossTable;
    m_SweepTime += dt;
    const float wait = float(b.waittime);
    const float right = b.Rangelspeed > 0 ? float(b.Rangel / b.Rangelspeed) : 0.0f;
    // The left phase covers the way back as well, hence the added right. With both angles 30 and
    // both speeds 30, right is 1 s and left 2 s: the offset is 30 at t = 1, 0 at t = 2 and -30 at
    // t = 3.
    const float left = right + (b.Langelspeed > 0 ? float(b.Langel / b.Langelspeed) : 0.0f);
    const float ry = float(b.Rangel), ly = -float(b.Langel);
    float off = 0;
    const float t = m_SweepTime - wait;
    if (t <= 0) return;
    // t is above 0 here, so a right time of 0 fails this test before it could be divided by; the
    // next branch is guarded in the same way.
    if (t < right) off = ry * (t / right);
    else if (t < right + left) off = ry + (ly - ry) * ((t - right) / left);
    else off = ly;
    const Vec3 e = transform->localEulerAngles();
    // Set from the stored yaw plus an offset, not added up frame by frame, so uneven frames cause
    // no drift.
    transform->SetLocalEulerAngles(Vec3(e.x, m_SweepYaw0 + off, e.z));
    // The final angle has been applied by now. Clearing StartAtk3 allows another attack, but
    // BossAtk3 holds it back until StopTime3 has run out.
    if (t >= right + left) {
        EndSweep();
        m_Invincible = false;
        StartAtk3 = false;
        StopTime3 = float(b.dizztime);
    }
}

// Removes the beams and their effect. The attack flags and the invincibility are left to the
// caller, as StepSweep shows.
void PlayerBossControl::EndSweep() {
    m_Sweeping = false;
    auto& list = PlayerCtrl::laserblist;
    // Goes from the back, so an entry that left the list during Exit would not shift those still
    // to be visited.
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        BaseObj* beam = list[size_t(i)];
        // A beam that has already left play must not exit a second time.
        if (!beam || beam->exit) continue;
        // Back under the root first, so the boss leaving cannot take it along.
        if (GameEnter::gamebase && beam->SceneObjectAlive()) beam->gameObject->SetParent(GameEnter::gamebase, true);
        beam->Exit();
    }
    list.clear();
    if (engine::ParticleSystem* fx = m_AtkFx3.Get())
        if (engine::SceneObject* holder = fx->gameObject()->parent()) holder->SetActive(false);
}

// ------------------------------------------------------------------ bombardment

void PlayerBossControl::BossAtk4() {
    SoundCore::Stop(SoundEnum::voice_BOSS_Laser);
    SoundCore::Play(SoundEnum::voice_BOSS_plane);
    SkillStart4 = true;
    if (engine::SceneObject* fx =
            GRes::Inst("enemy/enemyBossBullets_skill4", transform->position(), Vec3(0), GameEnter::gamebase)) {
        PlayAll(fx);
        // Removed 3 s after it starts, one second later than BombardReady comes due, so the effect
        // is still there at that moment.
        engine::SceneObject::Destroy(fx, kBombardReady + 1);
    }
    After(kBombardReady, Due::BombardReady);
}

void PlayerBossControl::BossSkill4(float dt) {
    SkillTime4 -= dt;
    if (SkillTime4 >= 0) return;
    // Restarted before the marker is made, so a failed marker costs one bomb and is not tried
    // again on the next frame.
    SkillTime4 = float(m_BossTable->bombtime);
    const Vec3 hero = PlayerPos();
    // Up to 3 units off on each ground axis, so a hero who stands still is not hit by every bomb:
    // the blast reaches 1.5.
    const Vec3 at(hero.x + engine::Random::Range(-3.0f, 3.0f), hero.y, hero.z + engine::Random::Range(-3.0f, 3.0f));
    engine::SceneObject* marker = GRes::Inst("enemy/enemyBossBullets_skill4_1", at, Vec3(0), GameEnter::gamebase);
    if (!marker) return;
    PlayAll(marker);
    // The marker goes along as a handle, because the blast comes later and the object may be gone
    // by then.
    After(float(m_BossTable->alerttime4), Due::BombBlast, marker->ref());
}

void PlayerBossControl::Blast(engine::SceneObject* marker) {
    SoundCore::Play(boomSounds[size_t(engine::Random::Range(0, int32_t(boomSounds.size())))]);
    // The blast happens where the marker stands, while the hit test below uses the hero's position
    // at this moment, so he can step out during the warning.
    const Vec3 at = marker->transform().position();
    if (engine::SceneObject* blast = GRes::Inst("enemy/enemyBossBullets_skill4_2", at, Vec3(0), GameEnter::gamebase)) {
        PlayAll(blast);
        engine::SceneObject::Destroy(blast, kBlastSeconds);
    }
    if (BombHits(at, PlayerPos())) PlayerCtrl::HurtPlayer(atkvalue);
    engine::SceneObject::Destroy(marker);
}

// ------------------------------------------------------------------ arrow volley

void PlayerBossControl::AtkSkill1(float dt) {
    const BOSSAI& b = *m_BossTable;
    m_PlayerAtkSkill1 -= dt;
    if (m_PlayerAtkSkill1 > 0) return;
    m_PlayerAtkSkill1 = float(b.firetime1);
    // One random heading per volley: the marker is turned to it and LayArrow copies the marker's
    // rotation.
    const float yaw = float(engine::Random::Range(0, 360));
    engine::SceneObject* marker = GRes::Inst("enemy/PlayerBossAtk1", PlayerPos(), Vec3(0, yaw, 0), GameEnter::gamebase);
    if (!marker) return;
    if (engine::SceneObject* first = marker->child(0)) {
        std::vector<engine::ParticleSystem*> all;
        first->GetComponentsInChildren(all, true);
        for (auto* ps : all) {
            // The template's lifetime serves as a factor on alerttime1: 0.5 with an alerttime1 of
            // 2 gives 1 s.
            ps->startLifetime *= float(b.alerttime1);
            ps->Play();
        }
    }
    // The last arrow is due 1 + firetime1 seconds from now and needs the marker for its place, so
    // firetime1 has to stay below 9.
    engine::SceneObject::Destroy(marker, kVolleyMarkSeconds);
    After(kVolleyDelay, Due::VolleyStart, marker->ref());
    const int32_t n = int32_t(b.firequantity);
    // Arrows are spaced evenly after the one second delay: 4 arrows over 2 s are due at 1.5, 2,
    // 2.5 and 3 s. With a count of 0 the loop does not run, so nothing is divided by it.
    for (int32_t k = 1; k <= n; ++k)
        After(kVolleyDelay + float(k) * float(b.firetime1) / float(n), Due::Arrow, marker->ref());
}

void PlayerBossControl::LayArrow(engine::SceneObject* marker) {
    EnemyBullet* arrow = TakeBullet(kGunBullet);
    if (!arrow) return;
    // The marker itself stands in when it has no such child.
    engine::SceneObject* from = marker->FindChild("jiantou_di");
    const engine::Transform& t = from ? from->transform() : marker->transform();
    // The scatter of up to 1 unit is along the world x axis, whatever way the volley is turned.
    arrow->transform->SetPosition(t.position() + Vec3(engine::Random::Range(-1.0f, 1.0f), 0, 0));
    arrow->transform->SetLocalScale(transform->localScale());
    arrow->transform->SetRotation(marker->transform().rotation());
    arrow->isC = true;
    arrow->range = 1000;
    arrow->_dir = arrow->transform->forward();
    arrow->Play();
    // Speed and damage come from the volley's own table columns, not from atkvalue as in
    // ShootForward.
    arrow->SetMoveSpeed(2, m_BossTable->firespeed, int64_t(m_BossTable->fireharm1));
}

// ------------------------------------------------------------------ sword

void PlayerBossControl::BossAtk6(float dt) {
    const BOSSAI& b = *m_BossTable;
    WaitSkillTime -= dt;
    // The two flags split the attack into warning and swing. Neither is cleared in this method, so
    // a new warning waits until they are reset elsewhere.
    if (PlayerDistance() < float(b.BossSkillRange6) && !StartWaitSkill6 && !StartAtk) {
        StartWaitSkill6 = true;
        m_IsMove = false;
        SetAni("Run", 20);
        SetWeights(0, 0);
        WaitSkillTime = float(b.alerttime6);
        if (engine::SceneObject* warn = GRes::Inst("enemy/PlayerBossAtk6", transform->position(),
                                                   transform->eulerAngles(), GameEnter::gamebase)) {
            PlayFirstChild(warn);
            if (engine::SceneObject* first = warn->child(0)) {
                engine::Transform* ft = &first->transform();
                const float k = float(b.BossHurtRange6);
                // The warning spreads flat on the ground: a BossHurtRange6 of 4 leads to a scale
                // of (6, 0, 4). The tween holds a bare transform pointer, so it is tied to the id
                // of the warning and checks that the object still exists.
                engine::TweenManager::To([ft] { return ft->localScale(); },
                                         [ft](const Vec3& v) { ft->SetLocalScale(v); }, Vec3(1.5f * k, 0, k),
                                         1.5f * float(b.alerttime6))
                    .SetTarget(warn->id(),
                               [](engine::TweenTargetId id) { return engine::World::Get().FindById(id) != nullptr; });
            }
            // The same length as the growth above and longer than the wait: with alerttime6 at 2
            // the swing comes at 2 s and the warning goes at 3 s.
            engine::SceneObject::Destroy(warn, 1.5f * float(b.alerttime6));
        }
    }
    // Distance is not tested again, so once the warning is shown the swing follows even if the
    // hero has walked away.
    if (WaitSkillTime < 0 && StartWaitSkill6 && !StartAtk) {
        if (engine::SceneObject* mesh = m_Mesh.Get()) mesh->SetActive(false);
        m_IsMove = false;
        m_Invincible = true;
        StartAtk = true;
        // Runs the first arc check at once; the others depend on the sword being stepped during
        // the swing.
        if (m_SwordWeapon) m_SwordWeapon->Fire();
        if (engine::SceneObject* list = m_WeaponList.Get())
            if (engine::SceneObject* w = list->child(size_t(m_UseWeaponId))) w->SetActive(false);
        // Due when the full slash time has passed, which is after the last of the sword's checks.
        After(EnemySwordWeapon::kSlashSeconds, Due::SwordEnd);
    }
}
