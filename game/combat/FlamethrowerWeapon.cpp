/*
 * Runs a flame that damages enemies in a cone in front of the hero, with a normal and a rage look.
 * Init finds both flame objects and subscribes to the fire messages. Fire then drives sound,
 * damage passes, visuals and ammo, while CeaseFire ends the flame. The flag m_IsStartFire links
 * the sounds: true means the next shot opens a new stream, false means a stream is running and
 * still needs its closing sound.
 */
#include "game/combat/FlamethrowerWeapon.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/SwordWeapon.h"
#include "game/combat/WeaponTargets.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

using engine::Vec3;

namespace {
constexpr int32_t kFlameTableId = 4;

engine::SceneObject* FindNamed(engine::SceneObject* root, const char* name) {
    if (!root) return nullptr;
    std::vector<engine::SceneObject*> all;
    root->CollectSubtree(all);
    for (engine::SceneObject* o : all)
        if (o->name() == name) return o;
    return nullptr;
}

// Drops the fraction, so 37.8 becomes 37. NaN and infinity give 0, because converting them to an
// integer is undefined.
int64_t Trunc(double v) { return std::isfinite(v) ? int64_t(v) : 0; }
}  // namespace

FlamethrowerWeapon::~FlamethrowerWeapon() {
    // The listeners hold this pointer, so they must be removed before the object goes; a weapon
    // that never subscribed has nothing to remove.
    if (!m_Listening) return;
    Msger::RemoveListener(GMsg::StartFire, this, &FlamethrowerWeapon::StartFire);
    Msger::RemoveListener(GMsg::ExitFire, this, &FlamethrowerWeapon::ExitFire);
}

void FlamethrowerWeapon::Init(engine::SceneObject* obj, int32_t id, engine::Transform* tran, engine::Transform* pos) {
    WeaponObj::Init(obj, id, tran, pos);
    engine::SceneObject* normal = FindNamed(obj, "bullet3");
    engine::SceneObject* rage = FindNamed(obj, "bullet4");
    m_Obj = normal ? normal->ref() : engine::ObjectRef();
    m_Obj2 = rage ? rage->ref() : engine::ObjectRef();
    m_FlamethrowerParticle = normal ? normal->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    m_FlanethrowerParticle2 = rage ? rage->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    Show(m_Obj, m_FlamethrowerParticle, false);
    Show(m_Obj2, m_FlanethrowerParticle2, false);
    // If the table lacks the row, m_Weapon keeps its value, and DamagePass falls back to weaponset
    // when that is null.
    if (const Weapon* row = WeaponTable::Find(kFlameTableId)) m_Weapon = row;
    Refreshinfo();
    BindEvent();
}

void FlamethrowerWeapon::BindEvent() {
    // Keeps a repeated Init from subscribing twice, which would handle each message twice.
    if (m_Listening) return;
    m_Listening = true;
    Msger::AddListener(GMsg::StartFire, this, &FlamethrowerWeapon::StartFire);
    Msger::AddListener(GMsg::ExitFire, this, &FlamethrowerWeapon::ExitFire);
}

// Order matters: the object is activated before its particles play, and they are stopped before it
// is deactivated. Repeated calls with the same state change nothing, so Fire can call this on
// every shot.
void FlamethrowerWeapon::Show(const engine::ObjectRef& obj, const engine::ComponentRef<engine::ParticleSystem>& fx,
                              bool on) {
    engine::SceneObject* o = obj.Get();
    if (on && o && !o->activeSelf()) o->SetActive(true);
    if (engine::ParticleSystem* p = fx.Get()) {
        // A running flame keeps running: restarting it each shot would stutter.
        if (on && !p->isEmitting()) p->Play();
        if (!on && p->isPlaying()) p->Stop(true);
    }
    if (!on && o && o->activeSelf()) o->SetActive(false);
}

// ---------------------------------------------------------------- sounds

void FlamethrowerWeapon::StartFire() {
    if (!IsFlame()) return;
    SoundCore::Stop(SoundEnum::voice_firegun_3);
    m_IsStartFire = true;
}

void FlamethrowerWeapon::ExitFire() {
    // A flag that is still true means no shot has opened a stream since the last stop, so the
    // closing sound is not played again. CeaseFire followed by an ExitFire message therefore
    // sounds once.
    if (!IsFlame() || m_IsStartFire) return;
    m_IsStartFire = true;
    SoundCore::Stop(SoundEnum::voice_firegun_1);
    SoundCore::Stop(SoundEnum::voice_firegun_2);
    SoundCore::Play(SoundEnum::voice_firegun_3);
}

void FlamethrowerWeapon::CeaseFire() {
    ExitFire();
    Show(m_Obj, m_FlamethrowerParticle, false);
    Show(m_Obj2, m_FlanethrowerParticle2, false);
}

// ---------------------------------------------------------------- shot

void FlamethrowerWeapon::Fire() {
    UserData* u = UserData::instance;
    if (!u) return;
    if (IsFlame()) {
        // The first shot plays the opening sound; later shots start the second one only when
        // neither is playing, so the opening is not cut off.
        if (m_IsStartFire) {
            SoundCore::PlayLock(SoundEnum::voice_firegun_1, 1);
            m_IsStartFire = false;
        } else if (!SoundCore::IsPlaying(SoundEnum::voice_firegun_1) &&
                   !SoundCore::IsPlaying(SoundEnum::voice_firegun_2)) {
            SoundCore::PlayLock(SoundEnum::voice_firegun_2, 1);
        }
    }
    firetime = engine::Time::time;
    // At least one pass runs even if the profile gives 0. With 3 bursts, damage falls now, after
    // one kBurstSpacing and after two.
    const int32_t bursts = std::max(1, u->BurstAtkCount());
    DamagePass();
    // The delayed passes capture this, so they check a weak handle first and do nothing once the
    // weapon has gone or been marked dead.
    std::weak_ptr<bool> alive = m_alive;
    for (int32_t k = 1; k < bursts; ++k)
        engine::TweenManager::DelayedCall(float(k) * kBurstSpacing, [alive, this] {
            if (auto a = alive.lock(); a && *a) DamagePass();
        });
    // The rage flame returns before the ammo step, so it costs nothing.
    if (angry) {
        Show(m_Obj, m_FlamethrowerParticle, false);
        Show(m_Obj2, m_FlanethrowerParticle2, true);
        return;
    }
    Show(m_Obj2, m_FlanethrowerParticle2, false);
    Show(m_Obj, m_FlamethrowerParticle, true);
    // One unit is spent per Fire, however many burst passes it schedules.
    u->SetCurrentAmmoCount(u->CurrentAmmoCount() - 1);
    if (u->CurrentAmmoCount() <= 0) {
        CeaseFire();
        CheckAmmo();
    }
}

// Reads the profile, hero pose and enemy list afresh, so a delayed pass burns where the hero
// stands by then.
void FlamethrowerWeapon::DamagePass() {
    UserData* u = UserData::instance;
    engine::SceneObject* hero = btran.Get();
    if (!u || !hero) return;
    const Weapon* row = m_Weapon ? m_Weapon : weaponset;
    const float angle = row ? float(row->Angel) : 0.0f;
    const float r = engine::Random::Value();
    // One critical roll serves the whole pass: the enemies hit in it are all critical or all
    // normal, and each burst rolls anew.
    const float cm = r < u->CurrentCrit() ? u->CurrentCritAtk() : 1.0f;
    const Vec3 heroPos = hero->transform().position();
    // Falls back from bcpos to bpos and then to the hero's own position. The muzzle sets only the
    // direction passed with the hit; the cone is measured from the hero.
    engine::SceneObject* m = bcpos.Get();
    if (!m) m = bpos.Get();
    const Vec3 muzzle = m ? m->transform().position() : heroPos;
    const Vec3 dir = engine::Normalized(muzzle - heroPos);
    const Vec3 facing = WeaponCone::Facing(hero->transform());
    const float reach = u->CurrentAtkRange();
    // Missing entries count as 0, so an empty rangeatk adds no spread to the damage.
    const int32_t lo = rangeatk.size() > 0 ? rangeatk[0] : 0, hi = rangeatk.size() > 1 ? rangeatk[1] : 0;
    const auto& enemies = WeaponTargets::Enemies();
    // Walks backwards so that a hit which removes its own entry does not shift those still to be
    // visited.
    for (size_t j = enemies.size(); j-- > 0;) {
        const WeaponTargets::Target& t = enemies[j];
        if (!WeaponTargets::Alive(t.obj) || !WeaponCone::Inside(facing, heroPos, t.pos, reach, angle)) continue;
        const int32_t b = engine::Random::Range(lo, hi);
        // The bonus is rolled per enemy and added before the multiplier: attack 20, bonus 3 and
        // critical 1.5 give 34.5, cut to 34.
        const int64_t damage = Trunc(double(cm) * double(u->CurrentAtk() + b));
        WeaponTargets::Hit(t.obj, dir, realrepel, damage, damage, cm > 1);
    }
}
