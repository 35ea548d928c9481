/*
 * Common flight and hit logic for pooled projectiles, stepped at the fixed rate. Idle resets the
 * per-flight state, SetRange turns range and speed into a lifetime, and Update then spends that
 * lifetime, tests for hits and moves on, in that order. Plain shots damage what they touch until
 * their pierce count is used up; grenades do no contact damage, and touch, wall and end of range
 * all lead to the one blast in Grenade2. Every ending goes through Exit, which takes the
 * projectile off the update list and stops its effect.
 */
#include "game/combat/Bullet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundCore.h"
#include "game/combat/BulletFxCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/WeaponTargets.h"
#include "game/framework/MonoBase.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

namespace {
// Used when a weapon row gives no usable projectile speed.
constexpr float kDefaultSpeed = 12;
}  // namespace

Bullet::Bullet() { m_EnemyList.reserve(16); }

void Bullet::Bind() {
    engine::ParticleSystem* p = gameObject->GetComponent<engine::ParticleSystem>();
    if (!p && gameObject->childCount() > 0) p = gameObject->child(0)->GetComponent<engine::ParticleSystem>();
    particle = p;
    // _id is an index into the weapon list here. Out of range it leaves null, which the code below
    // treats as not a grenade and as a blast radius of 0.
    weapontable = (_id >= 0 && size_t(_id) < WeaponTable::list.size()) ? &WeaponTable::list[size_t(_id)] : nullptr;
}

void Bullet::Idle() {
    BaseObj::Idle();
    if (engine::ParticleSystem* p = particle.Get()) p->Play();
    isrun = true;
    const engine::Vec3 facing = engine::Normalized(engine::Vec3(PlayerCtrl::playdir.x, 0, PlayerCtrl::playdir.z));
    // A facing with no ground-plane part falls back to +z, so dir is never zero.
    dir = (facing.x == 0 && facing.z == 0) ? engine::Vec3(0, 0, 1) : facing;
    m_AtkPenetrateCount = UserData::instance ? UserData::instance->AtkPenetrateCount() : 1;
    // A pooled projectile must forget its last flight, or enemies hit then would be immune to this
    // one.
    m_EnemyList.clear();
    Crit = false;
}

void Bullet::AddUpdate() {
    // The flag keeps a second call from registering the projectile twice. Without a MonoBase it
    // stays false, so a later call can still succeed.
    if (m_registered || !MonoBase::Instance) return;
    MonoBase::Instance->AddfixeUpdate(this);
    m_registered = true;
}

void Bullet::Exit() {
    // Several paths may end the same projectile in one step; the later calls do nothing.
    if (exit) return;
    if (m_registered && MonoBase::Instance) MonoBase::Instance->RemovefixeUpdate(this);
    m_registered = false;
    if (engine::ParticleSystem* p = particle.Get()) p->Stop(true);
    BaseObj::Exit();
}

void Bullet::SetRange(float r, float m) {
    range = r;
    // A zero, negative, infinite or NaN speed is replaced, which also keeps the division below
    // valid. Range 6 with no usable speed gives 6 / 12 = 0.5 s of flight.
    movespeed = (std::isfinite(m) && m > 0) ? m : kDefaultSpeed;
    lifetime = double(r) / double(movespeed);
}

bool Bullet::IsGrenade() const { return weapontable && weapontable->Id == kGrenadeTableId; }

void Bullet::Update() {
    if (exit) return;
    // Time is spent before the hit test, so the step in which the lifetime drops below zero
    // neither tests for contact nor moves.
    lifetime -= double(engine::Time::fixedDeltaTime);
    if (lifetime < 0) {
        if (IsGrenade())
            Grenade2();
        else
            Exit();
        return;
    }
    if (IsGrenade())
        Grenade();
    else
        hitenemy();
    // A projectile that left in its hit test is parked: it must not fly on.
    if (exit) return;
    if (isrun) CheckGrounded();
}

// Heading flattened to the ground plane and normalized, so a tilted projectile keeps its height
// and its full speed. One pointing straight up or down flies along +z.
engine::Vec3 Bullet::FlightDir() const {
    const engine::Vec3 f = transform->forward();
    const engine::Vec3 flat = engine::Normalized(engine::Vec3(f.x, 0, f.z));
    return (flat.x == 0 && flat.z == 0) ? engine::Vec3(0, 0, 1) : flat;
}

void Bullet::StepForward(float dist) { transform->SetPosition(transform->position() + FlightDir() * dist); }

void Bullet::CheckGrounded() {
    const float step = engine::Time::fixedDeltaTime * movespeed;
    const engine::Vec3 pos = transform->position();
    // The stretch ahead is tested before the move, so a fast projectile cannot skip through a thin
    // wall between two steps.
    if (WeaponTargets::WallAlong(pos, FlightDir(), step)) {
        PlayWallFx(pos, 0);
        if (IsGrenade())
            Grenade2();
        else
            Exit();
        return;
    }
    StepForward(step);
}

float Bullet::Hitdirenemy(const engine::Vec3& p) const { return engine::DistanceXZ(transform->position(), p); }

int64_t Bullet::Damage() const {
    const int64_t atk = UserData::instance ? UserData::instance->CurrentAtk() : 0;
    // The product is cut, not rounded: a CritValue of 1.5 on an attack of 7 gives 10.
    return int64_t(double(CritValue) * double(atk));
}

namespace {
// The targets one hit test touches, in a list kept between projectiles (a
// nested test, should there ever be one, takes a list of its own).
class NearTargets {
public:
    NearTargets(const engine::Vec3& p, float reach) {
        // Taking the spare by swap leaves an empty one behind, which is what a nested test would
        // then get.
        m_list.swap(Spare());
        WeaponTargets::Near(p, reach, m_list);
    }
    ~NearTargets() {
        // The larger buffer is handed back and the smaller freed, so the spare grows to the
        // busiest test and later tests seldom allocate.
        if (m_list.capacity() > Spare().capacity()) m_list.swap(Spare());
    }
    const std::vector<uint32_t>& list() const { return m_list; }

private:
    static std::vector<uint32_t>& Spare() {
        static std::vector<uint32_t> spare;
        return spare;
    }
    std::vector<uint32_t> m_list;
};
}  // namespace

void Bullet::hitenemy() {
    // Parking moves the object away, so the walk keeps the place of the hit.
    const engine::Vec3 here = transform->position();
    const auto& targets = WeaponTargets::Enemies();
    const NearTargets near(here, 0);
    // The entries are indexes into the enemy list, not enemies.
    for (const uint32_t i : near.list()) {
        const WeaponTargets::Target& t = targets[i];
        // The projectile can overlap one enemy for several steps; without this check each step
        // would hit it again and use up another pierce.
        if (std::find(m_EnemyList.begin(), m_EnemyList.end(), t.obj) != m_EnemyList.end()) continue;
        // A corpse awaiting removal is not there any more.
        if (!WeaponTargets::Alive(t.obj)) continue;
        const int64_t d = Damage();
        WeaponTargets::Hit(t.obj, _dir, repel, d, d, Crit);
        PlayFx(here);
        --m_AtkPenetrateCount;
        m_EnemyList.push_back(t.obj);
        if (m_AtkPenetrateCount <= 0) Exit();
    }
}

// Only a trigger: the first living enemy touched sets off the blast, which then finds its own
// victims. Corpses do not set it off.
void Bullet::Grenade() {
    const engine::Vec3 here = transform->position();
    const auto& targets = WeaponTargets::Enemies();
    const NearTargets near(here, 0);
    for (const uint32_t i : near.list()) {
        if (WeaponTargets::Alive(targets[i].obj)) {
            Grenade2();
            return;
        }
    }
}

void Bullet::Grenade2() {
    if (exit) return;  // one blast per shell
    const engine::Vec3 here = transform->position();
    // The blast is centred on the ground below the shell, so its flying height does not shorten
    // the reach.
    const engine::Vec3 ground(here.x, 0, here.z);
    // For a grenade the row's Angel serves as the blast radius. It is measured to the enemy's
    // position without adding the enemy's own radius.
    const float blast = weapontable ? float(weapontable->Angel) : 0.0f;
    const auto& targets = WeaponTargets::Enemies();
    for (int i = int(targets.size()) - 1; i >= 0; --i) {
        const WeaponTargets::Target& t = targets[size_t(i)];
        if (glm::length(t.pos - ground) > blast || !WeaponTargets::Alive(t.obj)) continue;
        const int64_t d = Damage();
        WeaponTargets::Hit(t.obj, _dir, repel, d, d, Crit);
    }
    SoundCore::PlayLock(SoundEnum::voice_GrenadeGun_2, 1.0f);
    // Uses the place saved above and comes before Exit, which parks the shell.
    PlayFx(here);
    Exit();
}

void Bullet::PlayFx(const engine::Vec3& pos) {
    // The effect lookup may return null; then the hit simply shows nothing.
    if (BaseObj* fx = BulletFxCore::GetObj(_id)) fx->transform->SetPosition(pos);
}

void Bullet::PlayWallFx(const engine::Vec3& pos, int32_t id) {
    SoundCore::Play(SoundEnum::voice_wallhit);
    if (BaseObj* fx = BulletFxCore::GetWallFx(id)) fx->transform->SetPosition(pos);
}

void Bullet::SetPostion(const engine::Vec3& pos) { transform->SetPosition(pos); }
