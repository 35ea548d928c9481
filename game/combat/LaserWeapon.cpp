/*
 * Turns one trigger pull into one or more bursts of pooled beams. Fire releases the first BeamStep
 * at once and schedules the others, then pays for the whole pull. Each BeamStep reads the hero's
 * pose and stats anew, so later bursts follow his movement and turning.
 */
#include "game/combat/LaserWeapon.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/Bullet.h"
#include "game/combat/PlayerCtrl.h"
#include "game/framework/PoolManager.h"
#include "game/profile/UserData.h"

void LaserWeapon::Fire() {
    UserData* u = UserData::instance;
    if (!u) return;
    firetime = engine::Time::time;
    const int32_t bursts = std::max(1, u->BurstAtkCount());
    BeamStep();
    std::weak_ptr<bool> alive = m_alive;
    for (int32_t k = 1; k < bursts; ++k)
        engine::TweenManager::DelayedCall(float(k) * kBurstSpacing, [alive, this] {
            // The delayed call may outlive the weapon, so the shared flag is checked before this
            // is touched.
            if (auto a = alive.lock(); a && *a) BeamStep();
        });
    if (angry) return;
    // The cost is per pull: 3 bursts with a split of 2 release 15 beams for one cartridge.
    u->SetCurrentAmmoCount(u->CurrentAmmoCount() - 1);
    if (u->CurrentAmmoCount() <= 0) CheckAmmo();
}

void LaserWeapon::BeamStep() {
    UserData* u = UserData::instance;
    engine::SceneObject* hero = btran.Get();
    engine::SceneObject* muzzle = bcpos.Get();
    if (!muzzle) muzzle = bpos.Get();
    if (!u || !hero || !muzzle) return;
    const float r = engine::Random::Value();
    const bool crit = r < u->CurrentCrit();
    const float cm = crit ? u->CurrentCritAtk() : 1.0f;
    const engine::Vec3 f = hero->transform().forward();
    // Yaw is measured from +z towards +x, so a hero facing (1, 0, 0) gets 90 degrees.
    const float heroYaw = (f.x == 0 && f.z == 0) ? 0.0f : std::atan2(f.x, f.z) * engine::kRadToDeg;
    const engine::Vec3 at = muzzle->transform().position();
    const engine::Vec3 heroPos = hero->transform().position();
    const int32_t n = 2 * std::max(0, u->AtkSplitCount()) + 1;
    for (int32_t i = 0; i < n; ++i) {
        auto* beam = dynamic_cast<Bullet*>(PoolManager::GetObj(0, kLaserId));
        if (!beam) return;
        beam->transform->SetRotation(engine::QuatFromEuler(engine::Vec3(0, heroYaw + FanOffset(i), 0)));
        beam->transform->SetPosition(at);
        // The beam's edge points are local, so a scale other than 1 would change its width and
        // reach.
        beam->transform->SetLocalScale(engine::Vec3(1));
        beam->Crit = crit;
        beam->CritValue = cm;
        // Points from the hero to the muzzle, so the whole fan shares one direction whatever each
        // beam's own yaw.
        beam->SetDir(engine::Normalized(beam->transform->position() - heroPos));
        beam->SetRepel(realrepel);
        beam->SetRange(u->CurrentAtkRange(), 0);
    }
}
