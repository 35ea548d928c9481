/*
 * Drives one pooled enemy through repeated lives. Bind looks up its components and table row, Idle
 * restores fresh values for each life, SetPotion places it and lets Update run, and SetBoss, when
 * used, scales the values Idle just wrote. Update then advances the pending attack, poison, slow
 * and cast rules before choosing between dying, stun, knock-back, attacking and walking to the
 * hero. Hurt and the poison tick merely lower life; Update notices that it has reached zero and
 * calls Die, which pays out the rewards and leaves through Exit. The list in EnemyManager and the
 * player's UserData are shared with the rest of the game.
 */
#include "game/enemies/EnemyObj.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/WeaponObj.h"
#include "game/enemies/BossEnemyCore.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/BOSSloopFx.h"
#include "game/framework/GMsg.h"
#include "game/framework/MonoBase.h"
#include "game/framework/Msger.h"
#include "game/framework/PoolManager.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

using engine::Vec3;

// Wind-up in seconds before a swing lands, indexed by pool id. Ids 10 and 13 take 1.0, the others
// 0.5.
const std::array<float, 22> EnemyObj::atkpadding = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f,
                                                    0.5f, 0.5f, 1.0f, 0.5f, 0.5f, 1.0f, 0.5f, 0.5f,
                                                    0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};

// Kinds past the table's end wind up like most others.
float EnemyObj::AtkPadding(int32_t id) {
    // The sign is tested before the cast, since a negative id turned into size_t would become a
    // huge index.
    return id >= 0 && size_t(id) < atkpadding.size() ? atkpadding[size_t(id)] : 0.5f;
}

namespace {
constexpr int32_t kSwordWeapon = 5;
constexpr int32_t kFlameWeapon = 3;
constexpr int32_t kBallLaserWeapon = 6;
constexpr int32_t kSwordHitSound = 128;
constexpr int32_t kBallLaserHitSound = 139;

// May be null, so callers check it and treat a missing profile as having no bonuses.
UserData* Stats() { return UserData::instance; }

// Only scenery and other enemies count as obstacles; a ray that meets anything else, the hero for
// instance, does not make the enemy turn away.
bool Blocks(const engine::RayHit& hit) {
    return hit.gameObject && (hit.gameObject->CompareTag(ObjTag::Collide) || hit.gameObject->CompareTag(ObjTag::emeny));
}

// Nearest hit of the ray from `a`, or failing that from `b`.
bool ProbePair(const Vec3& a, const Vec3& b, const Vec3& dir, float len, engine::RayHit& hit) {
    if (engine::Physics::RayCast(a, dir, len, hit)) return true;
    return engine::Physics::RayCast(b, dir, len, hit);
}

// Prefers the row with id 1, falls back to the first row, and gives null for an empty table, so
// callers need a default.
const Something* SomethingRow1() {
    if (const Something* s = SomethingTable::Find(1)) return s;
    return SomethingTable::list.empty() ? nullptr : &SomethingTable::list.front();
}
}  // namespace

EnemyObj::EnemyObj() = default;
EnemyObj::~EnemyObj() {
    // A pool cleared with this enemy still live must not leave it listed.
    auto& live = EnemyManager::enemieslist;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// ------------------------------------------------------------------ pool steps

void EnemyObj::Bind() {
    character = gameObject->GetComponent<engine::CharacterController>();
    float colliderRadius = 0;
    // The first collider found wins, in the order controller, capsule, sphere. With none of them
    // the radius stays 0 and SkillHurt treats the enemy as a point.
    if (auto* cc = character.Get()) colliderRadius = cc->radius;
    else if (auto* cap = gameObject->GetComponent<engine::CapsuleCollider>()) colliderRadius = cap->radius;
    else if (auto* sph = gameObject->GetComponent<engine::SphereCollider>()) colliderRadius = sph->radius;
    radius = 2 * colliderRadius;
    if (engine::SceneObject* anim = gameObject->FindChild("anim")) animator = anim->GetComponent<engine::Animator>();
    if (engine::SceneObject* blood = gameObject->FindChild("blood")) bloodtran = blood->ref();
    hasecode = int32_t(gameObject->id());

    // The pool id is a direct index into the enemy table. Without a row enemydata stays null,
    // which is why later steps test it before reading.
    enemydata = _id >= 0 && size_t(_id) < EnemyTable::list.size() ? &EnemyTable::list[size_t(_id)] : nullptr;
    if (!enemydata) {
        engine::Log::Error("enemy pool " + std::to_string(_id) + " has no Enemy row");
        return;
    }
    AtkRange = enemydata->AtkRange;
    movespeed = float(enemydata->MSpeed);
    // The hook is optional, so m_Rules can stay null and its users check for that.
    if (EnemiesHooks::CreateRules) m_Rules = EnemiesHooks::CreateRules(*this);
    // Takes the room already asked for by ReserveCrowd, so an enemy made after that call is as
    // well prepared as the earlier ones.
    if (m_Rules) m_Rules->ReserveTargets(EnemyManager::CrowdRoom());
    atktype = enemydata->AtkTaype;
    // The table counts rings from 1. A 0 there becomes -1, which SetBoss reads as no ring.
    BossRim = enemydata->BossRim - 1;
    atkspeed = AtkPadding(_id) * m_AtkAccRatio + (enemydata->AtkSpeed > 0 ? float(1.0 / enemydata->AtkSpeed) : 1.0f);
}

// Resets all that SetBoss, buffs and hits changed in the last life, reading the table row again
// instead of undoing each change. An enemy without a row stops halfway and keeps its old numbers.
void EnemyObj::Idle() {
    // Buffs of the last life end first, so their undo cannot land on the
    // fresh values below.
    if (m_Rules) m_Rules->ClearBuffs();
    BaseObj::Idle();
    m_EffectIndex = 0;
    isPlayerBoss = false;
    isboss = false;
    if (transform) transform->SetLocalScale(Vec3(1));
    if (!enemydata) return;
    AtkRange = enemydata->AtkRange;
    // The share of a stun that still gets through: Reduce 0.4 leaves 0.6, so SetStatus turns 1.5
    // seconds into 0.9.
    m_ReduceTime = float(1.0 - enemydata->Reduce);
    m_id = enemydata->Id;
    atkvalue = int64_t(enemydata->Atk * LevelSmoething::EAtkIncre());
    // The cast drops the fraction before life is stored as a float: 55 hit points at a factor of
    // 1.5 give 82, not 82.5.
    life = maxlife = float(int64_t(enemydata->Hp * LevelSmoething::EHpIncre()));
    _status = 0;
    _statustime = 0;
    die = false;
    m_DeathWait = 0;
    m_OutOfReach = 0;
    // Each life draws up to 1 either way before the level factor, so enemies of one kind walk at
    // different speeds. m_MoveSpeed keeps this base and movespeed is the value in use, which lets
    // ReduceMove restore it after a slow.
    m_MoveSpeed = float((enemydata->MSpeed + engine::Random::Range(-1.0f, 1.0f)) * LevelSmoething::ESpeedIncre());
    movespeed = m_MoveSpeed;
    if (m_Rules) m_Rules->Reset(0);
    isCasting = false;
    m_ReduceMoveT = false;
    m_AtkAccRatio = 1;
    if (auto* a = animator.Get()) a->speed = 1;
    // A knock-back or hit of the last life must not leak into this one.
    atkspeed = AtkPadding(_id) + (enemydata->AtkSpeed > 0 ? float(1.0 / enemydata->AtkSpeed) : 1.0f);
    // Zero means the first attack can start as soon as the hero is within range.
    atktime = 0;
    _atk = false;
    _isrepel = false;
    hurtcount = 0;
    pcritical = false;
    // A negative delay means nothing is pending; StepAttack counts down only values from 0 up.
    m_AtkFxDelay = m_AtkHitDelay = -1;
}

// The flag keeps the enemy from being registered twice and so updated twice a frame. Without a
// MonoBase instance nothing is marked, and a later call can still register it.
void EnemyObj::AddUpdate() {
    if (m_Registered || !MonoBase::Instance) return;
    MonoBase::Instance->AddUpdate(this);
    m_Registered = true;
}

void EnemyObj::SetPotion(const Vec3& pos) {
    transform->SetPosition(pos);
    transform->SetRotation(engine::Quat(1, 0, 0, 0));
    m_PoisonT = false;
    m_ReduceMoveT = false;
    // Update ignores the enemy until this is set, so it cannot act from the place where its last
    // life ended.
    isStart = true;
}

// Must follow Idle, because life and AtkRange are multiplied in place: a second call without an
// Idle between would scale them again.
void EnemyObj::SetBoss() {
    isboss = true;
    m_EffectIndex = 1;
    const float size = EnemyManager::GetBossSize();
    transform->SetLocalScale(Vec3(size));
    if (enemydata && enemydata->AtkRangeOr) AtkRange = AtkRange * size * enemydata->AtkRangeNum;
    life = maxlife = life * EnemyManager::GetBossMulti();
    // A ring still attached is kept, so at most one is taken from BOSSloopFx at a time.
    if (!bossfx.IsAlive() && BossRim >= 0) {
        if (engine::SceneObject* ring = BOSSloopFx::GetObj(BossRim)) {
            ring->SetParent(gameObject, false);
            ring->transform().SetLocalPosition(Vec3(0, 0.1f, 0));
            ring->transform().SetLocalScale(Vec3(1));
            bossfx = ring->ref();
        }
    }
    if (m_Rules) m_Rules->Reset(1);
}

void EnemyObj::Exit() {
    // Die, a level reset and the pool can each end a life; the guard makes a repeated call
    // harmless, so the ring is not handed back twice.
    if (exit) return;
    isStart = false;
    BaseObj::Exit();
    // The ring goes back under the same index it was taken with, so BossRim must not change while
    // it is worn.
    if (engine::SceneObject* ring = bossfx.Get()) BOSSloopFx::PushObj(BossRim, ring);
    bossfx = {};
    ClearStatus();
    if (m_Rules) m_Rules->Stop();
    _atk = false;
    _isrepel = false;
    // Wind-ups of this life die with it; the released effect finishes alone.
    m_AtkFxDelay = m_AtkHitDelay = -1;
    atkeffect = nullptr;
    EnemyManager::RemoveEnemy(this);
    if (m_Registered && MonoBase::Instance) MonoBase::Instance->RemoveUpdate(this);
    m_Registered = false;
    // Counts finished lives, so a holder that noted the old number can tell that this object has
    // been reused, as ClearAtkEffect does with its bullet.
    ++m_Generation;
}

// ------------------------------------------------------------------ per frame

void EnemyObj::Update() {
    if (die || !isStart || !LevelSmoething::IsGamePlay) return;
    const float dt = engine::Time::deltaTime;
    // Runs ahead of the stun and knock-back returns below, which is what lets a wind-up finish
    // during either.
    StepAttack(dt);
    // The hit may have ended the hero's run and taken this enemy out of play, so the rest of the
    // frame is dropped.
    if (exit) return;
    Poisoning(dt);
    ReduceMove(dt);
    // Comes before the life test so that a dying enemy's rules still advance while it waits for
    // its death cast.
    if (m_Rules) {
        m_Rules->UpdateBuffs();
        m_Rules->Update(m_EffectIndex);
    }
    if (hurtcount > 0) ShowHurt();
    if (life <= 0) {
        m_DeathWait += dt;
        // A body with a death trigger stays until the trigger is done, but no longer than the
        // timeout, so a cast that never finishes cannot keep it in play.
        if (m_Rules && m_Rules->hasDeathTrigger(m_EffectIndex) && m_DeathWait < kDeathCastTimeout) return;
        Die();
        return;
    }
    // Counts down before the returns below, so the attack cooldown also passes during a stun or a
    // knock-back.
    atktime -= dt;
    if (_status > 0) {
        _statustime -= dt;
        if (_statustime > 0) return;
        ClearStatus();
        SetRun(true);
        return;
    }
    if (_isrepel) {
        _repeltime -= dt;
        MoveBy(_repel * dt);
        if (_repeltime <= 0) _isrepel = false;
        return;
    }
    GetLookLen();
    // In range the enemy stops and tries to attack each frame; Atk itself turns down calls that
    // come too early.
    if (lentoEnd <= AtkRange) {
        Atk();
        SetRun(false);
        return;
    }
    if (run) {
        if (Config::canEnemyMove && !isCasting) {
            SetRun(true);
            Avoid(dt);
        }
        return;
    }
    // The hero has stepped out of range during a swing: the enemy stands until AtkHit clears _atk,
    // then starts to run.
    if (_atk) return;
    SetRun(true);
}

// Ignored during a cast, so stuns and range changes cannot disturb the cast's animation;
// CastPrepare and CastEnd set the animator flag themselves.
void EnemyObj::SetRun(bool r) {
    if (isCasting) return;
    run = r;
    if (auto* a = animator.Get()) a->SetBool("run", r);
}

Vec3 EnemyObj::PlayerPos() const { return PlayerCtrl::GetRealPos(); }

// Measures on the ground plane, so a height difference does not affect attack range. It also
// refreshes lockpos, xp and zp.
float EnemyObj::GetLookLen() {
    lockpos = PlayerPos();
    const Vec3 p = transform->position();
    xp = lockpos.x - p.x;
    zp = lockpos.z - p.z;
    lentoEnd = std::sqrt(xp * xp + zp * zp);
    return lentoEnd;
}

// An active controller collides as it moves; without one the body is simply shifted and passes
// through things.
void EnemyObj::MoveBy(const Vec3& delta) {
    if (auto* cc = character.Get(); cc && cc->isActiveAndEnabled()) cc->Move(delta);
    else transform->Translate(delta, engine::Space::World);
}

// Walks toward the hero and steers round obstacles. A blocked front probe raises isThereAnyThing,
// which stops walking while the body turns. Once a side probe finds the obstacle beside it, the
// flag clears and walking resumes.
void EnemyObj::Avoid(float dt) {
    const Vec3 pos = transform->position() + Vec3(0, kProbeHeight, 0);
    // Both directions are read before any turn, so the side probes below use the facing from the
    // start of the frame.
    const Vec3 fwd = transform->forward();
    const Vec3 right = transform->right();
    engine::RayHit hit;
    if (ProbePair(pos + right * fow, pos - right * fow, fwd, frange, hit) && Blocks(hit)) {
        isThereAnyThing = true;
        // 1000 degrees a second is about 17 degrees per frame at 60 frames a second.
        transform->Rotate(Vec3(0, 1, 0), 1000.0f * dt, engine::Space::World);
    }
    if (!isThereAnyThing) {
        Vec3 to = PlayerPos() - transform->position();
        to.y = 0;
        if (to.x != 0 || to.z != 0)
            transform->SetRotation(engine::Slerp(transform->rotation(), engine::LookRotation(to), 2.0f * dt));
        MoveBy(transform->forward() * (movespeed * dt));
    }
    // The side probes can only clear the flag. With it clear already they
    // are left out, unless a query would first re-read the index.
    if (!isThereAnyThing && engine::Physics::Synced()) return;
    const Vec3 back = pos - fwd * weight;
    bool side = engine::Physics::RayCast(back, right, wrange, hit);
    if (!side) side = engine::Physics::RayCast(back, -right, wrange, hit);
    if (side && Blocks(hit)) isThereAnyThing = false;
}

// ------------------------------------------------------------------ attacking

void EnemyObj::Atk() {
    // Three gates: the cooldown, a swing still under way and a cast.
    if (atktime > 0 || _atk || isCasting) return;
    _atk = true;
    atktime = atkspeed;
    Vec3 to = PlayerPos() - transform->position();
    to.y = 0;
    if (to.x != 0 || to.z != 0) transform->SetRotation(engine::LookRotation(to));
    if (auto* a = animator.Get()) a->Play("Atk");
    // The ratio shortens or stretches the wind-up along with the animation: 0.5 seconds at a ratio
    // of 0.5 gives 0.25.
    const float w = AtkPadding(_id) * m_AtkAccRatio;
    m_AtkHitDelay = w;
    // Type 2 releases its effect when the wind-up ends and deals no close hit. The others show the
    // effect at once and hurt the hero later in AtkHit.
    if (atktype == 2) {
        m_AtkFxDelay = w;
    } else {
        m_AtkFxDelay = -1;
        SpawnAtkEffect();
    }
}

// The wind-up runs on its own: a knock-back or a stun hides the effect and
// clears _atk, but the release and the close hit still come on time.
void EnemyObj::StepAttack(float dt) {
    if (m_AtkFxDelay >= 0) {
        m_AtkFxDelay -= dt;
        if (m_AtkFxDelay <= 0) {
            m_AtkFxDelay = -1;
            SpawnAtkEffect();
        }
    }
    if (m_AtkHitDelay >= 0) {
        m_AtkHitDelay -= dt;
        if (m_AtkHitDelay <= 0) {
            m_AtkHitDelay = -1;
            AtkHit();
        }
    }
}

void EnemyObj::SpawnAtkEffect() {
    BaseObj* obj = PoolManager::GetObj(BaseObjType::enemybullet, _id);
    if (!obj) return;
    auto* b = dynamic_cast<EnemyBullet*>(obj);
    if (!b) {
        // An object of another type goes straight back to its pool; otherwise it would stay taken
        // with nobody to return it.
        obj->Exit();
        return;
    }
    atkeffect = b;
    // Remembered because the bullet may finish and be reused for another enemy while atkeffect
    // still points at it.
    m_AtkEffectGen = b->generation();
    b->range = float(AtkRange);
    b->transform->SetPosition(transform->position());
    b->transform->SetLocalScale(transform->localScale());
    b->transform->SetRotation(transform->rotation());
    b->_dir = transform->forward();
    b->Play();
    b->SetMoveSpeed(atktype, enemydata ? enemydata->AtkTrackSpeed : 0, atkvalue);
}

void EnemyObj::AtkHit() {
    // The range is measured again when the blow lands, so a hero who walked away during the
    // wind-up takes nothing.
    if (atktype != 2 && GetLookLen() <= AtkRange) PlayerCtrl::HurtPlayer(atkvalue);
    // Runs for type 2 as well, since this is what ends the swing and lets the enemy move or attack
    // again.
    _atk = false;
}

void EnemyObj::ClearAtkEffect() {
    // Only our own release: the pool may have handed that object on.
    if (atkeffect && !atkeffect->exit && atkeffect->generation() == m_AtkEffectGen) atkeffect->Push();
    atkeffect = nullptr;
}

// ------------------------------------------------------------------ damage

bool EnemyObj::Hurt(int64_t h, bool pc, bool boom) {
    // Nothing lands outside play, after the hero's death or on an invincible enemy; the result
    // still tells whether life is already gone.
    if (!LevelSmoething::IsGamePlay || PlayerCtrl::m_PlayerDie || m_Invincible) return life <= 0;
    PlayerCtrl::HurtEnmy(float(h));
    UserData* ud = Stats();
    // Blast damage skips the weapon sounds and every on-hit bonus: poison, slow, the percentage
    // cut, the instant kill and the stun.
    if (boom) {
        life -= float(h);
    } else {
        const int32_t weapon = PlayerCtrl::weaponObjs.empty() || !PlayerCtrl::weaponObjs[0]
                                   ? -1
                                   : PlayerCtrl::weaponObjs[0]->_id;
        if (weapon == kSwordWeapon) SoundCore::PlayLock(kSwordHitSound, 1.0f);
        else if (weapon == kBallLaserWeapon) SoundCore::PlayLock(kBallLaserHitSound, 1.0f);
        else if (weapon != kFlameWeapon) GameSound::BetShot(_id);
        life -= float(h);
        if (life > 0) {
            if (ud && ud->PoisoningAtk() != 0) m_PoisonT = true;
            m_ReduceMoveT = true;
            // Each weapon hit that leaves the enemy alive renews the slow to a full 3 seconds.
            m_ReduceMoveTime = 3;
            double pct = ud ? double(life) * ud->EnemyPercentageAtk() : 0.0;
            if (isPlayerBoss) {
                const Something* s = SomethingTable::list.empty() ? nullptr : &SomethingTable::list.front();
                pct *= s ? s->BossKillCard : 0.0;
            }
            const int64_t p = int64_t(pct);
            // The cut is taken from the life left after the hit, and anything below 2 is dropped.
            // With a share of 0.01, 150 life gives 1.5, cut to 1, and is skipped; 250 gives 2 and
            // is dealt.
            if (p >= 2) {
                life -= float(p);
                EnemiesCalls::ShowHitText(AnchorPos(), p, false, "");
            }
            if (life > 0) Spike();
            Diz();
        }
    }
    if (h >= 1) {
        // Hits add up until the next ShowHurt, so several in one frame appear as a single number,
        // coloured by the last hit's critical flag.
        hurtcount += h;
        pcritical = pc;
    }
    if (life < 0) life = 0;
    if (isPlayerBoss) {
        if (ud) ud->PlayerBossHpValue = maxlife > 0 ? life / maxlife : 0;
        Msger::Broadcast(GMsg::PlayerBossHpRefresh);
    } else if (isboss) {
        BossEnemyCore::SetBossInfo(this);
    }
    return life <= 0;
}

void EnemyObj::Spike() {
    UserData* ud = Stats();
    if (!ud || !(engine::Random::Value() < ud->AtkSpike())) return;
    if (isPlayerBoss) {
        const Something* s = SomethingRow1();
        // The player boss loses only a share: BossDeadCard 0.01 takes 999 life.
        life -= float(int64_t((s ? s->BossDeadCard : 0.0) * 99999.0));
    } else {
        life -= 99999.0f;
    }
    EnemiesCalls::ShowHitText(AnchorPos(), 99999, false, "Dead");
}

void EnemyObj::Diz() {
    UserData* ud = Stats();
    if (isPlayerBoss || !ud) return;
    if (engine::Random::Value() < ud->DizValue()) SetStatus(2, 1.5);
}

void EnemyObj::Poisoning(float dt) {
    UserData* ud = Stats();
    if (!ud || ud->PoisoningAtk() == 0 || !m_PoisonT) return;
    m_PoisonTime -= dt;
    if (m_PoisonTime > 0) return;
    // One tick a second while the poison lasts. The timer restarts even when the tick below is
    // refused.
    m_PoisonTime = 1;
    // A tick obeys the same gate as a hit: nothing lands for a dead hero or
    // on an invincible boss, so no kill can pay out after the run is lost.
    if (PlayerCtrl::m_PlayerDie || m_Invincible || life <= 0) return;
    // Recomputes the damage from the current pick count, so a pick gained in mid-fight counts from
    // the next tick.
    if (const RougueLike* pick = ud->PoisoningRogue())
        ud->RefreshPoisoningAtk(EnemiesCalls::GetRogueCount(pick->Id));
    const int64_t dmg = ud->PoisoningAtk();
    life -= float(dmg);
    if (life < 0) life = 0;
    EnemiesCalls::ShowHitText(AnchorPos(), dmg, false, "Por");
    if (isPlayerBoss) {
        ud->PlayerBossHpValue = maxlife > 0 ? life / maxlife : 0;
        Msger::Broadcast(GMsg::PlayerBossHpRefresh);
    } else if (isboss) {
        BossEnemyCore::SetBossInfo(this);
        Msger::Broadcast(GMsg::RefreshBossInfo);
    }
}

void EnemyObj::ReduceMove(float dt) {
    UserData* ud = Stats();
    if (isPlayerBoss || !ud || ud->ReduceEnemyMoveSpeed() == 0 || !m_ReduceMoveT) return;
    m_ReduceMoveTime -= dt;
    if (m_ReduceMoveTime > 0) {
        // The cap leaves at least 1 percent of the speed. A base of 4 with a slow of 0.3 walks at
        // 2.8.
        m_ReduceMoveValue = std::min(ud->ReduceEnemyMoveSpeed(), 0.99f);
        movespeed = m_MoveSpeed * (1 - m_ReduceMoveValue);
    } else {
        m_ReduceMoveT = false;
        m_ReduceMoveValue = 0;
        movespeed = m_MoveSpeed;
    }
}

void EnemyObj::ShowHurt() {
    EnemiesCalls::ShowHitText(AnchorPos(), hurtcount, pcritical, "");
    hurtcount = 0;
}

Vec3 EnemyObj::AnchorPos() const {
    if (engine::SceneObject* b = bloodtran.Get()) return b->transform().position();
    return transform ? transform->position() : Vec3(0);
}

// ------------------------------------------------------------------ control states

void EnemyObj::SetStatus(int32_t status, double time) {
    // The player boss cannot be stunned. For others a new status replaces the old one and its
    // remaining time, even if the new time is shorter.
    if (status <= 0 || isPlayerBoss) return;
    _status = status;
    _atk = false;
    _statustime = m_ReduceTime * time;
    ClearAtkEffect();
    SetRun(false);
    // An effect already showing is kept, so a renewed stun does not take a second one from the
    // pool.
    if (statusFx) return;
    if (BaseObj* fx = PoolManager::GetObj(BaseObjType::skillstatus, status)) {
        fx->transform->SetPosition(AnchorPos());
        fx->transform->SetLocalScale(transform->localScale());
        if (auto* ps = fx->gameObject->GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
        statusFx = fx;
    }
}

void EnemyObj::ClearStatus() {
    _status = 0;
    if (statusFx) statusFx->Exit();
    statusFx = nullptr;
}

void EnemyObj::BeatBack(const Vec3& dir, float repel) {
    if (repel <= 0 || isboss || isPlayerBoss || !enemydata || !enemydata->TenacityOr) return;
    ClearAtkEffect();
    _atk = false;
    _isrepel = true;
    _repeltime = float(beatbtime + enemydata->TenacityTime);
    // Tenacity takes its share off the push: 0.25 against a repel of 4 leaves 3. At 1 or more the
    // max holds it at 0, so the enemy is never pulled forward.
    const float s = float(std::max(0.0, 1.0 - enemydata->Tenacity)) * repel;
    _repel = Vec3(dir.x * s / beatbtime, 0, dir.z * s / beatbtime);
    SetRun(false);
}

bool EnemyObj::SkillHurt(const Vec3& pos, double range) const {
    // The distance plus the radius must stay below the range: with radius 1 and range 5, an enemy
    // 3.9 away is hit and one 4 away is not.
    return engine::DistanceXZ(pos, transform->position()) + radius < range;
}

// ------------------------------------------------------------------ death

void EnemyObj::Die() {
    if (die) return;
    if (EnemiesHooks::ChestSetDropPos) EnemiesHooks::ChestSetDropPos(transform->position());
    TaskAdd();
    GameSound::EnemyDead(_id);
    // Must come before Exit, while the body still has its place and scale for the blast.
    if (UserData* ud = Stats(); ud && ud->EnemyBoomAtk() != 0) Boom();
    if (enemydata) PlayerCtrl::AddExp(isboss ? enemydata->AsBoss : enemydata->AsNormal);
    die = true;
    SetRun(false);
    Exit();
    // Called after Exit, so whatever the kill sets off finds this enemy already out of play.
    PlayerCtrl::AddKill(enemydata);
    if (!enemydata) return;
    const float talent = PlayerCtrl::playertalent.SkillTalent;
    // The shorter list decides, so a row with uneven columns is not read past its end. Skills
    // count from 1 in the table; a power of 2 with talent 0.25 gives 2.5.
    const size_t n = std::min(enemydata->Skill.size(), enemydata->SPower.size());
    for (size_t i = 0; i < n; ++i)
        EnemiesCalls::SkillAddPower(enemydata->Skill[i] - 1, float(enemydata->SPower[i] * (1 + talent)));
}

void EnemyObj::TaskAdd() {
    UserData* ud = Stats();
    if (!ud) return;
    auto& dic = ud->PlayerTask().TaskDic;
    // An enemy with id 7 counts under 1_7, and every kill also counts under 1_0. The key is built
    // once, since a pooled enemy keeps its id across lives.
    if (m_TaskKey.empty()) m_TaskKey = "1_" + std::to_string(m_id);
    dic[m_TaskKey] += 1;
    dic["1_0"] += 1;
    ud->TaskShow();
}

void EnemyObj::Boom() {
    UserData* ud = Stats();
    const int64_t atk = ud ? ud->EnemyBoomAtk() : 0;
    if (BaseObj* fx = PoolManager::GetObj(BaseObjType::enemyboom, 0)) {
        if (engine::SceneObject* first = fx->gameObject->child(0))
            if (auto* ps = first->GetComponent<engine::ParticleSystem>()) ps->Play();
        fx->transform->SetPosition(transform->position());
        // The effect grows from nothing to the enemy's own size in one second, then returns to its
        // pool. The target check lets the tween notice that the object is gone before it uses the
        // raw pointers.
        fx->transform->SetLocalScale(Vec3(0));
        engine::Transform* t = fx->transform;
        engine::TweenManager::To([t] { return t->localScale(); }, [t](const Vec3& v) { t->SetLocalScale(v); },
                                 transform->localScale(), 1.0f)
            .SetTarget(fx->gameObject->id(),
                       [](engine::TweenTargetId id) { return engine::World::Get().FindById(id) != nullptr; })
            .OnComplete([fx] { fx->Exit(); });
    }
    const Vec3 me = transform->position();
    auto& list = EnemyManager::enemieslist;
    // Hurt only lowers life here. A victim dies in its own Update, so a chain of blasts spreads
    // step by step instead of recursing inside this loop.
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        EnemyObj* e = list[size_t(i)];
        // Not itself, and not a body already on its way out.
        if (e == this || e->life <= 0) continue;
        const Vec3 p = e->transform->position();
        const Vec3 d(p.x - me.x, p.y, p.z - me.z);
        if (d.x * d.x + d.y * d.y + d.z * d.z <= 1.44f) e->Hurt(atk, false, true);
    }
}

// ------------------------------------------------------------------ effect hooks

void EnemyObj::AddHp(int32_t add) {
    // A body is not brought back by a heal landing in its last frame.
    if (life <= 0 || die) return;
    life = std::min(life + float(add), maxlife);
    if (isboss && !isPlayerBoss) BossEnemyCore::SetBossInfo(this);
}

void EnemyObj::AddEffectBuff(const EffectBuffCfg& cfg, EnemyObj* deployer) {
    if (life <= 0 || !m_Rules) return;
    m_Rules->AddEffectBuff(cfg, deployer);
}

// Values below 1 speed things up: 0.5 doubles the animation speed and halves the wind-up ratio,
// keeping both in step. Calls multiply, so a later 2 undoes it. Zero is refused because of the
// division.
void EnemyObj::ChangeAniSpeed(float accelerate) {
    if (accelerate == 0) return;
    if (auto* a = animator.Get()) a->speed = a->speed / accelerate;
    m_AtkAccRatio *= accelerate;
}

void EnemyObj::CastPrepare(const std::string& motion) {
    if (auto* a = animator.Get()) {
        // A model without the named motion falls back to Wait, while CastStart falls back to Atk.
        a->Play(a->HasState(0, motion) ? std::string_view(motion) : std::string_view("Wait"));
        a->SetBool("run", false);
    }
    // Until CastEnd this blocks walking, normal attacks and SetRun. Idle clears it too, in case a
    // life ended in mid-cast.
    isCasting = true;
}

void EnemyObj::CastStart(const std::string& motion) {
    if (auto* a = animator.Get()) a->Play(a->HasState(0, motion) ? std::string_view(motion) : std::string_view("Atk"));
}

void EnemyObj::CastEnd() {
    isCasting = false;
    if (auto* a = animator.Get()) a->SetBool("run", true);
}
