// Timed buffs on one enemy. Reach, attack interval and walking speed are
// kept as the unbuffed value times every live buff's factors plus their
// sums, recomputed whenever a buff starts or ends: buffs that overlap may
// end in any order and, once the last has gone, the enemy is exactly where
// it was (a negated re-application cannot undo a factor and a sum that
// overlapped). Hit points change at the start and are taken back at the
// end. The manager belongs to its enemy; the pool clears it on reuse.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/tables/EffectCfgUtil.h"

class EnemyObj;
class BaseEffectFx;

struct EffectBuff {
    // Takes the row's values, reusing this buff's storage: a buff that has
    // ended goes back to a spare list and serves the next one.
    void Reset(const EffectBuffCfg& cfg);

    int32_t id = 0;
    int32_t compositionType = 0;
    EffectBuffCells cells;  // modifiers, their values and the effect's offset
    float modifierDur = 0;
    int32_t effectBuffFx = -1;

    EnemyObj* deployer = nullptr;
    EnemyObj* owener = nullptr;
    BaseEffectFx* effctBuffFx = nullptr;
    uint32_t fxGeneration = 0;
};

class EffectBuffManager {
public:
    EffectBuffManager();
    ~EffectBuffManager();
    void AddEffectBuff(const EffectBuffCfg& cfg, EnemyObj* deployer, EnemyObj* owner);
    void Update();
    void ClearEffectBuff();

    bool Has(int32_t id) const;

    // Every enemy of a crowd may carry each buff row once at a time (a row
    // cast again refreshes its buff): makes that many buffs, and that many
    // of each effect object the rows name, now rather than mid-fight.
    static void ReserveForCrowd(size_t enemies);
    size_t Count() const { return effectBuffs.size(); }

    std::vector<std::unique_ptr<EffectBuff>> effectBuffs;
    std::vector<float> effectBuffDurs;

private:
    // Products and sums of the live buffs' modifiers, per field.
    struct Stack {
        double multRange = 1, addRange = 0;
        double multAtkTime = 1, addAtkTime = 0;
        double multMove = 1, addMove = 0;
    };
    struct Field {
        double base = 0, shown = 0;
    };
    void EndBuff(EffectBuff& buff);
    // Takes back the hit points of the buffs that ended and spares them.
    void Retire(std::vector<std::unique_ptr<EffectBuff>>& ended, EnemyObj* owner);
    Stack LiveStack() const;
    void Restack(EnemyObj* owner);

    // Room for the buffs ending in one step, kept between steps.
    std::vector<std::unique_ptr<EffectBuff>> m_Ended;
    Stack m_Applied;
    bool m_Stacked = false;
    Field m_Range, m_AtkTime, m_Move, m_AccRatio, m_AniSpeed;
};
