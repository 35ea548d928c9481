// One enemy ability, parsed from its EffectCfg row: when it fires, how the
// cast runs, whom it hits with which shape, what it changes and which
// effect objects it shows. One per enemy and row; the enemy owns it through
// its EffectManager, and the shape checker belongs to the Effect (shared by
// the owner's casts and every area it summons).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/rules/ShapeChecker.h"
#include "game/tables/EffectCfgUtil.h"

class EnemyObj;
struct EffectCfg;

enum class EffectType : int32_t { None = 0, Common = 1, Channeling = 2, Summon = 3 };
enum class EffectTarget : int32_t { None = 0, Self = 1, RangeTeammate = 2, Player = 3, AllTeammate = 4 };
enum class EffectPos : int32_t { LowHpTargetPos = 0 };
enum class TriggerType : int32_t { None = 0, LowHpPercent = 1, InAttackRange = 2, Death = 3 };

// The row's list and offset cells come decoded (EffectCells: triggers,
// selectorData, modifiers, effect objects); the plain cells are below.
struct Effect : EffectCells {
    // Parses `row` for `owner`; an unreadable cell is logged with table,
    // row and cell (the table check at load stops the game before that).
    Effect(const EffectCfg& row, EnemyObj* owner);

    bool HasTrigger(TriggerType t) const;

    int32_t id = 0;
    std::string name;
    int32_t effectType = 0;
    int32_t effectPos = 0;
    int32_t rangeSelector = 0;
    int32_t target = 0;
    int32_t targetNum = 0;
    float preCastDur = 0, castingDur = 0, aftCastDur = 0;
    float castingSpan = 0;
    float effectDur = 0, effectSpan = 0;
    float effectCD = 0;
    std::string preCastMotion, castMotion;

    EnemyObj* deployer = nullptr;
    std::unique_ptr<BaseShapeChecker> selector;
};
