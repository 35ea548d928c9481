#include "game/rules/EnemyEffectRules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/enemies/EnemyObj.h"
#include "game/framework/BaseObj.h"
#include "game/framework/ObjPool.h"
#include "game/framework/PoolManager.h"
#include "game/rules/Effect.h"
#include "game/rules/WorldRule.h"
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

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Casts of one caster come no closer than the cooldown or the cast's length.
float CastEvery(const Effect& e) {
    return std::max({e.effectCD, e.preCastDur + e.castingDur + e.aftCastDur, kFrame});
}

// How many areas one caster of `e` can have on the ground at once: a cast
// summons when its casting begins and every CastingSpan while it lasts.
size_t AreasAtOnce(const Effect& e) {
    if (EffectType(e.effectType) != EffectType::Summon || e.effectDur <= 0) return 0;
    const size_t perCast = 1 + size_t(std::ceil(e.castingDur / std::max(e.castingSpan, kFrame)));
    return perCast * size_t(std::ceil(e.effectDur / CastEvery(e)));
}

// The effect objects one caster of `e` can have playing at once, made now:
// a warning lasts the wind-up and the next cast takes it down; a burst lasts
// its own EffectFxDur, however the cast goes on.
void GrowEffectPools(const Effect& e) {
    std::array<size_t, BaseObjType::enemyEffectFxCount> copies{};
    auto add = [&copies](int32_t index, size_t n) {
        if (index >= 0 && index < BaseObjType::enemyEffectFxCount) copies[size_t(index)] += n;
    };
    for (int32_t index : e.alertFx) add(index, 1);
    for (size_t j = 0; j < e.effectFx.size(); ++j) {
        const float life = j < e.effectFxDur.size() ? e.effectFxDur[j] : 1.0f;
        add(e.effectFx[j], size_t(std::ceil(std::max(life, kFrame) / CastEvery(e))));
    }
    for (int index = 0; index < BaseObjType::enemyEffectFxCount; ++index)
        if (copies[size_t(index)] > 0)
            if (ObjPool* pool = PoolManager::FindPool(BaseObjType::enemyEffectFx, index))
                pool->GrowTo(pool->CreatedCount() + copies[size_t(index)]);
}
}  // namespace

void EnemyEffectRules::ReserveTargets(size_t enemies) {
    for (EffectManager& m : m_EffectManagers)
        if (!m.effcts.empty()) m.effectDeployer.targets.reserve(enemies);
    // Before the first level nothing is fought: the menu's pool warm-up
    // makes the enemies, and their casts' share waits for a level start.
    if (m_CastsReserved || enemies == 0) return;
    m_CastsReserved = true;
    // Once for this enemy's life: its share of the effect objects and
    // areas its casts can leave, so a fight reuses what the level start made.
    bool any = false;
    for (EffectManager& m : m_EffectManagers) any = any || !m.effcts.empty();
    if (!any) return;
    PoolManager::FinishWarmUp();
    for (EffectManager& m : m_EffectManagers)
        for (const auto& e : m.effcts) {
            GrowEffectPools(*e);
            if (const size_t areas = AreasAtOnce(*e)) WorldRule::ReserveSpares(areas, e->effectFx.size());
        }
}

void EnemyEffectRules::Stop() {
    for (EffectManager& m : m_EffectManagers) m.ResetEffect();
    m_EffectBuffManager.ClearEffectBuff();
}

std::unique_ptr<EnemyRules> CreateEnemyRules(EnemyObj& owner) {
    // Every enemy carries buff slots: any kind can be healed or enraged.
    return std::make_unique<EnemyEffectRules>(owner);
}
