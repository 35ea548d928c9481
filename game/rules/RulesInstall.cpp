/*
 * Connects the effect rules to the object pool, the enemy code and the game's update through
 * hooks, and adds the run's state to the snapshot. The provider reads the live static data when it
 * is called, not when it is installed.
 */
#include "game/rules/RulesInstall.h"

#include <string>

#include "game/enemies/EnemiesHooks.h"
#include "game/framework/BaseObj.h"
#include "game/framework/GameHooks.h"
#include "game/framework/PoolManager.h"
#include "game/framework/Snapshot.h"
#include "game/rules/EffectFx.h"
#include "game/rules/EffectStats.h"
#include "game/rules/EnemyEffectRules.h"
#include "game/rules/RogueManager.h"
#include "game/rules/WorldRule.h"

namespace {
// Index 7 is tested first, so it gets its own class whatever IsFollowing says; the first argument
// is not used.
std::unique_ptr<BaseObj> MakeEffectFx(int, int index) {
    if (index == 7) return std::make_unique<AniEffectFx>();
    if (EffectFxKind::IsFollowing(index)) return std::make_unique<SyncEffectFx>();
    return std::make_unique<AsyncEffectFx>();
}
}  // namespace

void InstallEffectRules() {
    PoolManager::RegisterFactory(BaseObjType::enemyEffectFx, &MakeEffectFx);
    EnemiesHooks::CreateRules = &CreateEnemyRules;
    EnemiesHooks::ReserveRules = &EffectBuffManager::ReserveForCrowd;
    EnemiesHooks::WorldRuleClear = &WorldRule::ClearRule;
    GameHooks::WorldRuleUpdate = &WorldRule::Update;
}

void InstallRules() {
    InstallEffectRules();
    Snapshot::AddProvider({"run"}, [](nlohmann::json& j) {
        nlohmann::json picks = nlohmann::json::object();
        // Bounding by both sizes keeps the index valid in each list. Ids become text keys, so id 5
        // at level 2 is written as "5": 2 and the order of picking is lost.
        for (size_t i = 0; i < RogueManager::m_RogueIdList.size() && i < RogueManager::m_RogueLevelList.size(); ++i)
            picks[std::to_string(RogueManager::m_RogueIdList[i])] = RogueManager::m_RogueLevelList[i];
        j["run"]["picks"] = picks;
        nlohmann::json effects = nlohmann::json::object();
        for (const auto& [id, c] : EffectStats::All())
            if (c.casts != 0 || c.targets != 0)
                effects[std::to_string(id)] = {{"casts", c.casts}, {"targets", c.targets}};
        j["run"]["effects"] = effects;
        // Areas added during a WorldRule::Update join this count only when that walk has finished.
        j["run"]["areas"] = WorldRule::Count();
        nlohmann::json fx = nlohmann::json::object();
        for (int i = 0; i < BaseObjType::enemyEffectFxCount; ++i)
            fx[BaseObjType::enemyEffectFxs[i]] = BaseEffectFx::LiveCount(i);
        j["run"]["effectFx"] = fx;
    });
}
