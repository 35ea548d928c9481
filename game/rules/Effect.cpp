/*
 * Turns one ability row into a ready Effect. The list cells are decoded first, in the base class
 * initialiser, with any fault logged; the constructor body then copies the plain cells and builds
 * the shape checker that the row's rangeSelector asks for. Casts and areas later read these values
 * and move the shape.
 */
#include "game/rules/Effect.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyObj.h"
#include "game/tables/EffectCfgUtil.h"
#include "game/tables/Table.h"

namespace {
EffectCells DecodeLogged(const EffectCfg& row) {
    std::string fault;
    EffectCells cells = EffectCfgUtil::Decode(row, &fault);
    if (!fault.empty())
        engine::Log::Error(std::string(EffectCfgTable::Path()) + ": Id " + std::to_string(row.Id) + ": " + fault);
    return cells;
}
}  // namespace

Effect::Effect(const EffectCfg& row, EnemyObj* owner) : EffectCells(DecodeLogged(row)), deployer(owner) {
    id = row.Id;
    name = row.Name;
    effectType = row.EffectType;
    effectPos = row.EffectPos;
    rangeSelector = row.RangeSelector;
    target = row.Target;
    targetNum = row.TargetNum;
    preCastDur = float(row.PreCastDur);
    castingDur = float(row.CastingDur);
    aftCastDur = float(row.AftCastDur);
    castingSpan = float(row.CastingSpan);
    effectDur = float(row.EffectDur);
    effectSpan = float(row.EffectSpan);
    effectCD = float(row.EffectCD);
    preCastMotion = row.PreCastMotion;
    castMotion = row.CastMotion;

    selector = MakeShapeChecker(rangeSelector);
    if (selector) {
        const engine::Transform* t = owner ? owner->transform : nullptr;
        // Without an owner or transform the shape starts at the origin. The deployers place it
        // again before each range check, so this is only a starting pose.
        selector->Init(t ? t->position() : engine::Vec3(0), t ? t->rotation() : engine::Quat(1, 0, 0, 0), nullptr, this);
    }
}

bool Effect::HasTrigger(TriggerType t) const {
    return std::find(triggers.begin(), triggers.end(), int32_t(t)) != triggers.end();
}
