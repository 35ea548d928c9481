// The effect rules one enemy carries: a manager per form (index 0 from
// IDSkill, 1 from IDBossSkill) and its timed buffs. Built once when the
// pool makes the enemy; leaving play stops the cast and ends every buff,
// so a reused enemy starts clean.
#pragma once
#include <array>

#include "game/enemies/EnemiesHooks.h"
#include "game/rules/EffectBuff.h"
#include "game/rules/EffectManager.h"

class EnemyEffectRules : public EnemyRules {
public:
    explicit EnemyEffectRules(EnemyObj& owner);
    // With given rule ids in place of the kind's (benchmarks, tools).
    EnemyEffectRules(EnemyObj& owner, int32_t skill, int32_t bossSkill);

    void Reset(int32_t index) override;
    void Update(int32_t index) override;
    bool hasDeathTrigger(int32_t index) const override;
    void UpdateBuffs() override;
    void ClearBuffs() override;
    void AddEffectBuff(const EffectBuffCfg& cfg, EnemyObj* deployer) override;
    void Stop() override;
    void ReserveTargets(size_t enemies) override;

    EffectManager& Manager(int32_t index) { return m_EffectManagers[index == 1 ? 1 : 0]; }
    EffectBuffManager& Buffs() { return m_EffectBuffManager; }

private:
    EnemyObj& m_Owner;
    std::array<EffectManager, 2> m_EffectManagers;
    EffectBuffManager m_EffectBuffManager;
    bool m_CastsReserved = false;
};

// For the enemy's pool: rules only for kinds that name an ability.
std::unique_ptr<EnemyRules> CreateEnemyRules(EnemyObj& owner);
