#include "game/combat/WeaponsInstall.h"

#include <memory>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/AutoAim.h"
#include "game/combat/BallLaserBullet.h"
#include "game/combat/BulletFxCore.h"
#include "game/combat/FiringModeChoice.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/LaserBullet.h"
#include "game/combat/WeaponObj.h"
#include "game/combat/WeaponTargets.h"
#include "game/framework/GameHooks.h"
#include "game/framework/PoolManager.h"
#include "game/framework/Snapshot.h"
#include "game/profile/UserData.h"

std::unique_ptr<BaseObj> MakeProjectile(int, int id) {
    if (id == WeaponObj::kBallLaserId) return std::make_unique<BallLaserBullet>();
    if (id == WeaponObj::kLaserId) return std::make_unique<LaserBullet>();
    return std::make_unique<Bullet>();
}

namespace {
// True when an obstacle is among the colliders the ray meets within `dist`
// (an enemy or the hero in between does not hide a wall).
bool ObstacleAlong(const engine::Vec3& origin, const engine::Vec3& dir, float dist) {
    static std::vector<engine::RayHit> hits = [] {
        std::vector<engine::RayHit> v;
        v.reserve(32);
        return v;
    }();
    hits.clear();
    engine::Physics::RayCastAll(origin, dir, dist, hits);
    for (const auto& h : hits)
        if (h.gameObject && h.gameObject->CompareTag(ObjTag::Collide)) return true;
    return false;
}

bool AimTarget(engine::Vec3& pos) {
    AutoAim* aim = AutoAim::Instance();
    if (!aim->m_CurTarget) return false;
    pos = aim->m_CurTargetPos;
    // The freshest place this frame, when the enemy is still listed.
    for (const auto& t : WeaponTargets::Enemies())
        if (t.obj == aim->m_CurTarget) {
            pos = t.pos;
            break;
        }
    return true;
}
}  // namespace

void InstallWeapons() {
    PoolManager::RegisterFactory(BaseObjType::bullet, &MakeProjectile);
    GameHooks::BulletFxCoreInit = &BulletFxCore::Init;
    GameHooks::AutoAimUpdate = [] { AutoAim::Instance()->Update(); };
    WeaponTargets::RayObstacle = &ObstacleAlong;
    // Sight lines run at chest height so low kerbs and the ground don't count.
    WeaponTargets::LineObstacle = [](engine::Vec3 a, engine::Vec3 b) {
        a.y += 0.8f;
        b.y += 0.8f;
        const engine::Vec3 d = b - a;
        const float len = glm::length(d);
        return len > 0 && ObstacleAlong(a, d / len, len);
    };
    CombatHooks::AutoAimTarget = &AimTarget;
    FiringModeChoice::BindEvent();
    Snapshot::AddProvider({"run"}, [](nlohmann::json& s) {
        s["run"]["ammo"] = UserData::instance ? UserData::instance->CurrentAmmoCount() : 0;
    });
}
