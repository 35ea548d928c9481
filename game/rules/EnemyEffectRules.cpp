#include "game/rules/EnemyEffectRules.h"

#include "game/enemies/EnemyObj.h"
#include "game/tables/Table.h"

EnemyEffectRules::EnemyEffectRules(EnemyObj& owner)
    : EnemyEffectRules(owner, owner.enemydata ? owner.enemydata->IDSkill : 0,
                       owner.enemydata ? owner.enemydata->IDBossSkill : 0) {}

EnemyEffectRules::EnemyEffectRules(EnemyObj& owner, int32_t skill, int32_t bossSkill)
    : m_Owner(owner), m_EffectManagers{EffectManager(&owner, skill), EffectManager(&owner, bossSkill)} {}

void EnemyEffectRules::Reset(int32_t index) { Manager(index).ResetEffect(); }

void EnemyEffectRules::Update(int32_t index) { Manager(index).Update(); }

bool EnemyEffectRules::hasDeathTrigger(int32_t index) const {
    return m_EffectManagers[index == 1 ? 1 : 0].hasDeathTrigger;
}

void EnemyEffectRules::UpdateBuffs() { m_EffectBuffManager.Update(); }

void EnemyEffectRules::ClearBuffs() { m_EffectBuffManager.ClearEffectBuff(); }

void EnemyEffectRules::AddEffectBuff(const EffectBuffCfg& cfg, EnemyObj* deployer) {
    m_EffectBuffManager.AddEffectBuff(cfg, deployer, &m_Owner);
}

void EnemyEffectRules::ReserveTargets(size_t enemies) {
    for (EffectManager& m : m_EffectManagers)
        if (!m.effcts.empty()) m.effectDeployer.targets.reserve(enemies);
}

void EnemyEffectRules::Stop() {
    for (EffectManager& m : m_EffectManagers) m.ResetEffect();
    m_EffectBuffManager.ClearEffectBuff();
}

std::unique_ptr<EnemyRules> CreateEnemyRules(EnemyObj& owner) {
    // Every enemy carries buff slots: any kind can be healed or enraged.
    return std::make_unique<EnemyEffectRules>(owner);
}
