/*
 * Common behaviour of the hero's weapons: it ties a weapon to its table row and muzzle, decides
 * when it may fire, spawns the bullets and runs the reload. Init must come first, as it fills the
 * handles and lets Refreshinfo derive knock-back and bullet speed. A shot runs from Fire through
 * ForShots and FireShot to NAAtk, which takes bullets from the pool, while later shots of a burst
 * wait in the tween manager. An empty magazine leads to CheckAmmo, whose timer ends in ReloadDone.
 * Ammunition, fire interval and crit values live in UserData, and without it no shot or reload
 * happens.
 */
#include "game/combat/WeaponObj.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundCore.h"
#include "game/combat/Bullet.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/WeaponTargets.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/framework/PoolManager.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

namespace {
// The sound lists hold plain integers so that -1 can mean no sound.
constexpr int32_t S(SoundEnum s) { return int32_t(s); }
// Reload upgrades: attack bonus and move bonus after a reload.
constexpr int32_t kReloadAtkRogue = 5;
constexpr int32_t kReloadMoveRogue = 6;
// A reload shorter than this is a broken table or a stacked upgrade.
constexpr float kMinReload = 0.1f;

engine::Transform* TransformOf(const engine::ObjectRef& r) {
    engine::SceneObject* o = r.Get();
    return o ? &o->transform() : nullptr;
}

// Yaw of a transform's forward on the ground, degrees.
float YawOf(const engine::Transform& t) {
    // Measured from +z towards +x: a forward of (0, 0, 1) gives 0 and (1, 0, 0) gives 90. A
    // forward pointing straight up or down has no heading and gives 0.
    const engine::Vec3 f = t.forward();
    if (std::fabs(f.x) < 1e-6f && std::fabs(f.z) < 1e-6f) return 0;
    return std::atan2(f.x, f.z) * engine::kRadToDeg;
}
}  // namespace

WeaponObj::WeaponObj() {
    using E = SoundEnum;
    // The three lists are indexed by weapon id and must keep the same order. Slot 5 is silent in
    // all of them, and ids past the end are caught where the lists are read.
    firesound = {S(E::voice_rifle),    S(E::voice_shotgun), S(E::voice_laser),          S(E::voice_firegun_2),
                 S(E::voice_GrenadeGun_1), -1,             S(E::voice_balllaser_fire), S(E::voice_weapon8)};
    CheckAmmoStart = {S(E::voice_reload_rifle1),       S(E::voice_reload_shotgun1),
                      S(E::voice_reload_laser1),       S(E::voice_reload_firegun_1),
                      S(E::voice_reload_GrenadeGun_1), -1,
                      S(E::voice_reload_laser1),       S(E::voice_reload_rifle1)};
    CheckAmmoEnd = {S(E::voice_reload_rifle2),       S(E::voice_reload_shotgun2),
                    S(E::voice_reload_laser2),       S(E::voice_reload_firegun_2),
                    S(E::voice_reload_GrenadeGun_2), -1,
                    S(E::voice_reload_laser2),       S(E::voice_reload_rifle2)};
}

// Burst shots waiting in the tween manager can outlive the weapon. They check this flag through a
// weak pointer before touching it.
WeaponObj::~WeaponObj() {
    *m_alive = false;
    monoTween.Kill();
}

void WeaponObj::Init(engine::SceneObject* obj, int32_t id, engine::Transform* tran, const std::string& muzzle) {
    // The muzzle holder sits somewhere inside the hero's model.
    engine::Transform* pos = nullptr;
    // Without a hero or a matching name pos stays null. The weapon is still set up, but NAAtk then
    // finds no muzzle and spawns nothing.
    if (tran) {
        std::vector<engine::SceneObject*> all;
        tran->gameObject().CollectSubtree(all);
        for (engine::SceneObject* o : all)
            if (o->name() == muzzle) {
                pos = &o->transform();
                break;
            }
    }
    Init(obj, id, tran, pos);
}

void WeaponObj::Init(engine::SceneObject* obj, int32_t id, engine::Transform* tran, engine::Transform* pos) {
    gameObject = engine::ObjectRef(obj);
    transform = gameObject;
    _id = id;
    bpos = pos ? pos->gameObject().ref() : engine::ObjectRef();
    bcpos = engine::ObjectRef();
    // The holder's first child, when there is one, is the exact muzzle point; NAAtk prefers it and
    // falls back to the holder.
    if (pos && pos->gameObject().childCount() > 0) bcpos = pos->gameObject().child(0)->ref();
    btran = tran ? tran->gameObject().ref() : engine::ObjectRef();
    // An id outside the table gives null, and Refreshinfo then leaves its numbers alone. The
    // pointer goes into WeaponTable::list, so that list must not be rebuilt while a weapon is
    // bound.
    weaponset = (id >= 0 && size_t(id) < WeaponTable::list.size()) ? &WeaponTable::list[size_t(id)] : nullptr;
    m_Weapon = weaponset;
    rangeatk = weaponset ? weaponset->AtkFloat : std::vector<int32_t>{};
    _bfxs.clear();
    if (obj)
        if (engine::SceneObject* bfx = obj->FindChild("bfx")) {
            std::vector<engine::ParticleSystem*> found;
            bfx->GetComponentsInChildren(found, true);
            for (auto* p : found) _bfxs.emplace_back(p);
        }
    Refreshinfo();
    if (obj) obj->SetActive(true);
    // Drops a reload still pending from an earlier binding, so it cannot refill the magazine
    // later.
    monoTween.Kill();
}

void WeaponObj::Refreshinfo() {
    if (!weaponset) return;
    // Worked out from the table row each time, not from the last result, so entering rage
    // repeatedly does not stack. A Repel of 10 with a talent of 0.2 gives 12, and a ZRepel of 1.5
    // makes that 18 in rage.
    realrepel = float((1.0 + double(PlayerCtrl::playertalent.RepelTalent)) * weaponset->Repel);
    realmovespeed = float(weaponset->Speed);
    if (angry) {
        realrepel = float(double(realrepel) * weaponset->ZRepel);
        realmovespeed = float(weaponset->ZSpeed * weaponset->Speed);
    }
}

void WeaponObj::InAngry(bool a) {
    angry = a;
    Refreshinfo();
}

void WeaponObj::ChangeSpeed(engine::ParticleSystem* particle, float speed) {
    if (particle) particle->simulationSpeed = std::max(0.0f, speed);
}

float WeaponObj::FirePitch(float baseSpeedAtk, float currentSpeedAtk) {
    // Written as a negated comparison so that NaN is caught along with zero and negatives.
    // SpeedAtk is the time between shots, so a smaller current value raises the pitch: 0.6 / 0.3
    // gives 2, while 0.6 / 0.1 is held at 3.
    if (!(baseSpeedAtk > 0) || !(currentSpeedAtk > 0)) return 1;
    return std::clamp(baseSpeedAtk / currentSpeedAtk, 0.5f, 3.0f);
}

void WeaponObj::PlayFX() {
    const UserData* u = UserData::instance;
    const float p = u ? FirePitch(u->BaseSpeedAtk(), u->CurrentSpeedAtk()) : 1.0f;
    const float speed = (_id == kBallLaserId ? 1.5f : 1.0f) * p;
    for (auto& ref : _bfxs)
        if (engine::ParticleSystem* fx = ref.Get()) {
            // Particles left from the last shot are removed first, so rapid fire restarts the
            // effect.
            fx->Clear();
            ChangeSpeed(fx, speed);
            fx->Play();
        }
    if (_id >= 0 && size_t(_id) < firesound.size() && firesound[size_t(_id)] >= 0)
        SoundCore::PlayLock(firesound[size_t(_id)], p);
}

void WeaponObj::SetActive(bool a) {
    if (engine::SceneObject* o = gameObject.Get()) o->SetActive(a);
}

bool WeaponObj::CanFire() {
    UserData* u = UserData::instance;
    if (!u) return false;
    if (u->CurrentAmmoCount() <= 0) {
        // Asking also starts the reload. The check for a running timer matters because CheckAmmo
        // restarts it, and asking every frame would put off the refill for ever.
        if (!monoTween.IsPlaying()) CheckAmmo();
        return false;
    }
    // Strictly more than the interval must have passed: at 0.3 s, a shot at 10.0 allows the next
    // only after 10.3.
    return double(u->CurrentSpeedAtk()) < engine::Time::time - firetime;
}

void WeaponObj::CheckAmmo() {
    UserData* u = UserData::instance;
    if (!u) return;
    // A negative id turns into a huge unsigned number and fails the bounds check, so it plays
    // nothing.
    const size_t i = size_t(_id);
    if (i < CheckAmmoStart.size() && CheckAmmoStart[i] >= 0) SoundCore::Play(CheckAmmoStart[i]);
    float t = u->CurrentReload();
    if (!std::isfinite(t) || t < kMinReload) t = kMinReload;
    // Sent as a rate, not a duration: a 2 s reload gives 0.5. The any holds a float, so listeners
    // must cast to exactly that type. The lower limit on t keeps the rate at 10 or less.
    Msger::Broadcast(GMsg::CheckAmmo, std::any(1.0f / t));
    PlayerCtrl::CheckAmmo(1.0f / t);
    monoTween.Kill();
    // Only `this`: the queue is the weapon's own and dies with it, and a
    // capture this small is kept inside the function, so a reload does not
    // allocate.
    monoTween.DelayCall([this] { ReloadDone(); }, t);
    monoTween.Start();
}

void WeaponObj::ReloadDone() {
    UserData* u = UserData::instance;
    if (!u) return;
    // The magazine is filled only now, so CanFire refuses throughout a reload from empty. The
    // refresh broadcast comes last and lets listeners see the new values.
    u->SetCurrentAmmoCount(u->BaseAmmoCount() + u->AddAmmoCount());
    const size_t i = size_t(_id);
    if (i < CheckAmmoStart.size() && CheckAmmoStart[i] >= 0) SoundCore::Stop(CheckAmmoStart[i]);
    if (i < CheckAmmoEnd.size() && CheckAmmoEnd[i] >= 0) SoundCore::Play(CheckAmmoEnd[i]);
    u->StartReloadBonus(WeaponTargets::Owns(kReloadAtkRogue), WeaponTargets::Owns(kReloadMoveRogue));
    Msger::Broadcast(GMsg::Refreshpinfo);
}

int32_t WeaponObj::EquippedTableId() const {
    if (UserData* u = UserData::instance) {
        const auto& list = u->PlayerWeapon().UseWeaponList;
        if (!list.empty()) return list.front();
    }
    // Table ids are taken as one above weapon ids when no equipped list is available.
    return _id + 1;
}

void WeaponObj::Fire() {
    UserData* u = UserData::instance;
    if (!u) return;
    // Starts the interval CanFire measures. Fire itself does not check ammunition or interval, so
    // the caller must ask CanFire first.
    firetime = engine::Time::time;
    // The laser and the ball laser played their effects at the wind-up.
    if (_id != kLaserId && _id != kBallLaserId) PlayFX();
    // One roll serves the whole burst: it picks the damage factor here and travels in the Shot, so
    // NAAtk tests the same number for the crit flag.
    const float r = engine::Random::Value();
    float bc = 1;
    if (r < u->BaseCrit() + u->AddCrit()) bc = u->CurrentCritAtk();
    ForShots(Shot{_id, u->AtkSplitCount(), r, bc, angry});
    if (!angry) {
        // One round pays for the whole burst, however many bullets it spawns, and rage shots cost
        // nothing. Using the last round starts the reload at once.
        u->SetCurrentAmmoCount(u->CurrentAmmoCount() - 1);
        if (u->CurrentAmmoCount() <= 0) CheckAmmo();
    }
}

void WeaponObj::ForAtk(std::function<void()> action) {
    // At least one call is made even if the count is zero or negative. With a count of 3, action
    // runs now and again after one and two times kBurstSpacing.
    const int32_t bursts = UserData::instance ? std::max(1, UserData::instance->BurstAtkCount()) : 1;
    if (!action) return;
    action();
    std::weak_ptr<bool> alive = m_alive;
    for (int32_t k = 1; k < bursts; ++k)
        engine::TweenManager::DelayedCall(float(k) * kBurstSpacing, [alive, action] {
            if (auto a = alive.lock(); a && *a) action();
        });
}

void WeaponObj::FireShot(const Shot& shot) {
    if (shot.rage)
        AAtk(shot.id, shot.split, shot.roll, shot.bc);
    else
        NAAtk(shot.id, shot.split, shot.roll, shot.bc);
}

void WeaponObj::ForShots(const Shot& shot) {
    const int32_t bursts = UserData::instance ? std::max(1, UserData::instance->BurstAtkCount()) : 1;
    FireShot(shot);
    std::weak_ptr<bool> alive = m_alive;
    for (int32_t k = 1; k < bursts; ++k)
        engine::TweenManager::DelayedCall(float(k) * kBurstSpacing, [alive, this, shot] {
            if (auto a = alive.lock(); a && *a) FireShot(shot);
        });
}

float WeaponObj::FanOffset(int32_t i) {
    // The middle bullet sits at -30, which cancels the +30 in the hero's model yaw. Further
    // bullets alternate around it: indices 1 to 4 give -25, -35, -15 and -45, that is 5 and 15
    // degrees to either side.
    if (i == 0) return -30;
    if (i % 2 == 1) return 5.0f * float(i) - 30.0f;
    return -25.0f - 5.0f * float(i);
}

int32_t WeaponObj::ShotCount(int32_t tableId, int32_t atkSplitCount) {
    // Splits add bullets in pairs, so the count stays odd and the fan even on both sides: a
    // shotgun with 2 splits fires 9, another weapon with 1 fires 3. A negative split counts as
    // none.
    return (tableId == kShotgunTableId ? 5 : 1) + 2 * std::max(0, atkSplitCount);
}

void WeaponObj::AAtk(int32_t weaponid, int32_t atkSplitCount, float PCritical, float bc) {
    // Rage differs only through realrepel and realmovespeed, which Refreshinfo has already raised.
    NAAtk(weaponid, atkSplitCount, PCritical, bc);
}

void WeaponObj::NAAtk(int32_t weaponid, int32_t atkSplitCount, float PCritical, float bc) {
    UserData* u = UserData::instance;
    engine::Transform* hero = TransformOf(btran);
    engine::Transform* muzzle = TransformOf(bcpos);
    if (!muzzle) muzzle = TransformOf(bpos);
    if (!u || !hero || !muzzle) return;
    const bool crit = PCritical < u->CurrentCrit();
    const float heroYaw = YawOf(*hero);
    // Hero and muzzle are read when the shot is spawned, so later shots of a burst follow his
    // movement and turning.
    const engine::Vec3 muzzlePos = muzzle->position();
    const engine::Vec3 heroPos = PlayerCtrl::GetRealPos();
    const int32_t n = ShotCount(EquippedTableId(), atkSplitCount);
    for (int32_t i = 0; i < n; ++i) {
        auto* b = dynamic_cast<Bullet*>(PoolManager::GetObj(0, weaponid));
        // If the pool yields no bullet the rest of the fan is given up; those already placed fly
        // on.
        if (!b) return;
        b->transform->SetRotation(engine::QuatFromEuler(engine::Vec3(0, heroYaw + FanOffset(i), 0)));
        b->transform->SetPosition(muzzlePos);
        b->transform->SetLocalScale(engine::Vec3(1));
        b->CritValue = bc;
        b->Crit = crit;
        // Needs the position set above, because the direction runs from the hero to the muzzle. It
        // is the same for the whole fan; the spread is in the rotation.
        b->SetDir(engine::Normalized(b->transform->position() - heroPos));
        b->SetRepel(realrepel);
        b->SetRange(u->CurrentAtkRange(), realmovespeed);
    }
}
