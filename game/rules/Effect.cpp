#include "game/rules/Effect.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyObj.h"
#include "game/tables/EffectCfgUtil.h"
#include "game/tables/Table.h"

Effect::Effect(const EffectCfg& row, EnemyObj* owner) : deployer(owner) {
    std::string fault;
    EffectCells c = EffectCfgUtil::Decode(row, &fault);
    if (!fault.empty())
        engine::Log::Error(std::string(EffectCfgTable::Path()) + ": Id " + std::to_string(row.Id) + ": " + fault);
    id = row.Id;
    name = row.Name;
    triggers = std::move(c.triggers);
    triggerValues = std::move(c.triggerValues);
    effectType = row.EffectType;
    effectPos = row.EffectPos;
    rangeSelector = row.RangeSelector;
    selectorData = std::move(c.selectorData);
    selectorOffset = c.selectorOffset;
    target = row.Target;
    targetNum = row.TargetNum;
    preCastDur = float(row.PreCastDur);
    castingDur = float(row.CastingDur);
    aftCastDur = float(row.AftCastDur);
    castingSpan = float(row.CastingSpan);
    effectDur = float(row.EffectDur);
    effectSpan = float(row.EffectSpan);
    effectCD = float(row.EffectCD);
    selfPropertyModifier = std::move(c.selfModifiers);
    selfModifierValue = std::move(c.selfValues);
    targetPropertyModifier = std::move(c.targetModifiers);
    targetModifierValue = std::move(c.targetValues);
    addEffectBuff = std::move(c.addEffectBuff);
    alertFx = std::move(c.alertFx);
    alertFxOffset = std::move(c.alertFxOffset);
    effectFx = std::move(c.effectFx);
    effectFxOffset = std::move(c.effectFxOffset);
    effectFxDur = std::move(c.effectFxDur);
    preCastMotion = row.PreCastMotion;
    castMotion = row.CastMotion;

    selector = MakeShapeChecker(rangeSelector);
    if (selector) {
        const engine::Transform* t = owner ? owner->transform : nullptr;
        selector->Init(t ? t->position() : engine::Vec3(0), t ? t->rotation() : engine::Quat(1, 0, 0, 0), nullptr, this);
    }
}

bool Effect::HasTrigger(TriggerType t) const {
    return std::find(triggers.begin(), triggers.end(), int32_t(t)) != triggers.end();
}
