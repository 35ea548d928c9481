/*
 * Holds at most one ability, its cool-down and the deployer that casts it. Each Update counts the
 * cool-down down, starts a cast when it is spent and the triggers agree, then advances the
 * deployer.
 */
#include "game/rules/EffectManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/enemies/EnemyObj.h"
#include "game/rules/Effect.h"
#include "game/rules/EffectStats.h"
#include "game/rules/TriggerManager.h"
#include "game/tables/Table.h"

EffectManager::EffectManager(EnemyObj* owner, int32_t effctId) : enemyObj(owner) {
    if (effctId == 0) return;
    const EffectCfg* row = EffectCfgTable::Find(effctId);
    if (!row) {
        engine::Log::Error("enemy names effect rule " + std::to_string(effctId) + ", which has no EffectCfg row");
        return;
    }
    effctIds.push_back(effctId);
    effcts.push_back(std::make_shared<Effect>(*row, owner));
    cdDur.push_back(0);
    hasDeathTrigger = effcts.back()->HasTrigger(TriggerType::Death);
    effectDeployer.ReserveFor(*effcts.back());
    EffectStats::Prepare(effctId);
}

void EffectManager::ResetEffect() {
    for (float& cd : cdDur) cd = 0;
    effectDeployer.Reset();
}

void EffectManager::Update() {
    if (effcts.empty()) return;
    const float dt = engine::Time::deltaTime;
    // Stopping at exactly 0 is what lets the readiness test below compare with 0.
    for (float& cd : cdDur) cd = std::max(0.0f, cd - dt);
    for (size_t i = 0; i < effcts.size(); ++i) {
        if (cdDur[i] != 0) continue;
        const Effect& e = *effcts[i];
        if (!TriggerManager::Trigger(enemyObj, e.triggers, e.triggerValues)) continue;
        // The cool-down runs from the start of the cast: with 5 seconds and a 2 second cast, 3
        // remain afterwards.
        cdDur[i] = e.effectCD;
        effectDeployer.StartDeploy(enemyObj, effcts[i]);
    }
    // Runs after the triggers, so a new cast takes its first step in the same frame.
    effectDeployer.Update();
}
