/*
 * Registers how the pool builds the final boss and its bullets, and adds a provider that writes
 * the boss's state into the run snapshot. The provider searches the enemy list on each call and
 * keeps no pointer between calls.
 */
#include "game/enemies/BossInstall.h"

#include <memory>

#include "engine/scene/Transform.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/BossEntry.h"
#include "game/enemies/EnemyBallLaserBullet.h"
#include "game/enemies/EnemyLaserBullet.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/PlayerBossControl.h"
#include "game/framework/PoolManager.h"
#include "game/framework/Snapshot.h"

namespace {
constexpr int kBeamIndex = 2, kBallIndex = 6;

// Returns the first match in list order, or null when there is none; life is not checked, so a
// defeated boss still listed is found.
const PlayerBossControl* LiveBoss() {
    for (const EnemyObj* e : EnemyManager::enemieslist)
        if (auto* b = dynamic_cast<const PlayerBossControl*>(e)) return b;
    return nullptr;
}
}  // namespace

void InstallBoss() {
    PoolManager::RegisterFactory(BaseObjType::enemyBoss, [](int, int) { return std::make_unique<PlayerBossControl>(); });
    // The index picks the bullet class: 2 builds the beam, 6 the ball, and any other value a plain
    // EnemyBullet.
    PoolManager::RegisterFactory(BaseObjType::enemyBossBullet, [](int, int index) -> std::unique_ptr<BaseObj> {
        if (index == kBeamIndex) return std::make_unique<EnemyLaserBullet>();
        if (index == kBallIndex) return std::make_unique<EnemyBallLaserBullet>();
        return std::make_unique<EnemyBullet>();
    });
    Snapshot::AddProvider({"run"}, [](nlohmann::json& s) {
        auto& boss = s["run"]["finalBoss"];
        const PlayerBossControl* b = LiveBoss();
        // Without a boss each field still gets a zero or false, so the keys are the same either
        // way.
        boss["present"] = b != nullptr;
        boss["phase"] = b ? b->m_AtkTypeCount : 0;
        boss["weapon"] = b ? b->m_UseWeaponId : 0;
        boss["life"] = b ? double(b->life) : 0.0;
        boss["maxlife"] = b ? double(b->maxlife) : 0.0;
        boss["defeated"] = b ? b->m_Defeated : false;
        const engine::Vec3 at = b ? b->transform->position() : engine::Vec3(0);
        boss["pos"] = {at.x, at.y, at.z};
        // The null test comes first because the position falls back to the origin, which could
        // itself be in view.
        boss["inView"] = b != nullptr && BossEntry::WellInView(at);
        const engine::Vec3 hero = PlayerCtrl::GetRealPos();
        boss["heroPos"] = {hero.x, hero.y, hero.z};
    });
}
