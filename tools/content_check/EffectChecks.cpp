// Checks of the enemy effect rules and their timed buffs: every encoded cell
// decodes, parallel lists line up, kinds are ones the rule engine knows.
#include <string>

#include "game/tables/EffectCfgUtil.h"
#include "tools/content_check/CheckUtil.h"

namespace {
// Effect indices run from 0 to 8.
constexpr int kEffectObjects = 9;  // fx_Alert ... fx_tyrants
constexpr int kDeathTrigger = 3;

// Decodes one list cell, reports a decoding fault under the column's name and still returns what
// was decoded, so the row's remaining checks go on. T only selects the table the fault is filed
// under. One broken cell can therefore also cause a length fault further down.
template <class T>
std::vector<int32_t> Ints(Faults& f, std::size_t row, const char* column, const std::string& cell) {
    std::string fault;
    auto v = EffectCfgUtil::ConvertStrArrayToInt(cell, &fault);
    if (!fault.empty()) f.Row<T>(row, std::string(column) + ": " + fault);
    return v;
}

template <class T>
std::vector<float> Floats(Faults& f, std::size_t row, const char* column, const std::string& cell) {
    std::string fault;
    auto v = EffectCfgUtil::ConvertStrArrayToFloat(cell, &fault);
    if (!fault.empty()) f.Row<T>(row, std::string(column) + ": " + fault);
    return v;
}

// Returns only the number of offsets, because the callers just compare it with the length of the
// effect list.
template <class T>
std::size_t Offsets(Faults& f, std::size_t row, const char* column, const std::string& cell) {
    std::string fault;
    auto v = EffectCfgUtil::GetParticleOffsets(cell, &fault);
    if (!fault.empty()) f.Row<T>(row, std::string(column) + ": " + fault);
    return v.size();
}

// The list named a is the reference and b gets the blame. Two Triggers with one TriggerValues
// entry read "TriggerValues has 1 items for 2 in Triggers (one each)".
template <class T>
void SameLength(Faults& f, std::size_t row, const char* a, std::size_t na, const char* b, std::size_t nb) {
    if (na != nb)
        f.Row<T>(row, std::string(b) + " has " + std::to_string(nb) + " items for " + std::to_string(na) +
                          " in " + a + " (one each)");
}

// maxKind itself is allowed. Each bad entry gets its own fault, so a cell with two bad kinds gives
// two lines.
template <class T>
void ModifierKinds(Faults& f, std::size_t row, const char* column, const std::vector<int32_t>& kinds, int maxKind) {
    for (int32_t k : kinds)
        if (k < 0 || k > maxKind)
            f.Row<T>(row, std::string(column) + " kind " + std::to_string(k) + " is not 0-" + std::to_string(maxKind));
}

template <class T>
void FxIndices(Faults& f, std::size_t row, const char* column, const std::vector<int32_t>& fx) {
    for (int32_t i : fx)
        if (i < 0 || i >= kEffectObjects)
            f.Row<T>(row, std::string(column) + " effect " + std::to_string(i) + " is not 0-" +
                              std::to_string(kEffectObjects - 1));
}

// An enemy can refer to a rule through either of two columns, so both are compared. It is a linear
// scan, run only for rules whose trigger list is empty.
bool UsedByAnEnemy(int32_t id) {
    for (const Enemy& e : EnemyTable::list)
        if (e.IDSkill == id || e.IDBossSkill == id) return true;
    return false;
}
}  // namespace

// Goes through the effect rules first and then the buffs they can add. Nothing stops at the first
// fault, so one row may give several lines.
void CheckEffects(Faults& f) {
    using T = EffectCfgTable;
    for (std::size_t i = 0; i < T::list.size(); ++i) {
        const EffectCfg& r = T::list[i];
        const auto triggers = Ints<T>(f, i, "Triggers", r.Triggers);
        const auto triggerValues = Ints<T>(f, i, "TriggerValues", r.TriggerValues);
        SameLength<T>(f, i, "Triggers", triggers.size(), "TriggerValues", triggerValues.size());
        for (int32_t t : triggers)
            if (t < 0 || t > 3) f.Row<T>(i, "Triggers kind " + std::to_string(t) + " is not 0-3");
        // Death must be the only entry: a list of just 3 passes, while 0 and 3 together, or 3
        // twice, is a fault.
        bool death = false;
        for (int32_t t : triggers) death = death || t == kDeathTrigger;
        if (death && triggers.size() != 1)
            f.Row<T>(i, "a death rule must have the death trigger alone: with other triggers that do not hold the enemy can never die");
        // An empty trigger list is tolerated on a rule that no enemy refers to.
        if (triggers.empty() && UsedByAnEnemy(r.Id)) f.Row<T>(i, "Triggers is empty: an enemy uses this rule but it never fires");

        if (r.EffectType < 0 || r.EffectType > 3) f.Row<T>(i, "EffectType must be 0-3");
        if (r.Target < 0 || r.Target > 4) f.Row<T>(i, "Target must be 0-4");
        if (r.RangeSelector < 0 || r.RangeSelector > 4) f.Row<T>(i, "RangeSelector must be 0-4 (no other shape works)");
        const auto selector = Floats<T>(f, i, "SelectorData", r.SelectorData);
        std::string offsetFault;
        // Called only for its fault text; the decoded offset is dropped.
        EffectCfgUtil::GetSelectorOffset(r.SelectorOffset, &offsetFault);
        if (!offsetFault.empty()) f.Row<T>(i, "SelectorOffset: " + offsetFault);
        // SelectorData sizes are required only for Target 2 or 3 and for summons (EffectType 3).
        // Other rules may leave them out.
        const bool needsShape = r.Target == 2 || r.Target == 3 || r.EffectType == 3;
        if (needsShape) {
            // Shape 2 takes a single size and the others take two. With one size in SelectorData,
            // RangeSelector 2 passes and RangeSelector 1 is reported as needing 2. Extra sizes are
            // accepted.
            const std::size_t want = r.RangeSelector == 2 ? 1 : 2;
            if (r.RangeSelector == 0)
                f.Row<T>(i, "this target or summon needs a shape: RangeSelector is 0");
            else if (selector.size() < want)
                f.Row<T>(i, "SelectorData needs " + std::to_string(want) + " sizes for this shape, has " +
                                std::to_string(selector.size()));
        }

        const auto self = Ints<T>(f, i, "SelfPropertyModifier", r.SelfPropertyModifier);
        const auto selfValues = Floats<T>(f, i, "SelfModifierValue", r.SelfModifierValue);
        SameLength<T>(f, i, "SelfPropertyModifier", self.size(), "SelfModifierValue", selfValues.size());
        ModifierKinds<T>(f, i, "SelfPropertyModifier", self, 8);
        const auto target = Ints<T>(f, i, "TargetPropertyModifier", r.TargetPropertyModifier);
        const auto targetValues = Floats<T>(f, i, "TargetModifierValue", r.TargetModifierValue);
        SameLength<T>(f, i, "TargetPropertyModifier", target.size(), "TargetModifierValue", targetValues.size());
        ModifierKinds<T>(f, i, "TargetPropertyModifier", target, 8);

        // The loop runs over the temporary list returned by Ints, which the range-for keeps alive
        // until the last buff is checked.
        for (int32_t buff : Ints<T>(f, i, "AddEffectBuff", r.AddEffectBuff))
            if (!EffectBuffCfgTable::Find(buff))
                f.Row<T>(i, "AddEffectBuff names buff " + std::to_string(buff) + ", which has no EffectBuffCfg row");

        const auto alert = Ints<T>(f, i, "AlertFx", r.AlertFx);
        FxIndices<T>(f, i, "AlertFx", alert);
        // Offsets runs while the arguments are evaluated, so a decoding fault in AlertFxOffset is
        // added before any length fault.
        SameLength<T>(f, i, "AlertFx", alert.size(), "AlertFxOffset", Offsets<T>(f, i, "AlertFxOffset", r.AlertFxOffset));
        const auto fx = Ints<T>(f, i, "EffectFx", r.EffectFx);
        FxIndices<T>(f, i, "EffectFx", fx);
        SameLength<T>(f, i, "EffectFx", fx.size(), "EffectFxOffset", Offsets<T>(f, i, "EffectFxOffset", r.EffectFxOffset));
        // EffectFx is the reference for two parallel lists, offsets and durations, so each effect
        // needs an entry in both.
        SameLength<T>(f, i, "EffectFx", fx.size(), "EffectFxDur", Floats<T>(f, i, "EffectFxDur", r.EffectFxDur).size());

        // The braces form one initializer list, so all pairs must have the same type. A column
        // added here must have the same numeric type as the others.
        for (auto [name, v] : {std::pair{"PreCastDur", r.PreCastDur}, std::pair{"CastingDur", r.CastingDur},
                               std::pair{"CastingSpan", r.CastingSpan}, std::pair{"AftCastDur", r.AftCastDur},
                               std::pair{"EffectDur", r.EffectDur}, std::pair{"EffectSpan", r.EffectSpan},
                               std::pair{"EffectCD", r.EffectCD}})
            if (v < 0) f.Row<T>(i, std::string(name) + " must not be negative");
        // The loop above lets 0 through, and for other effect types that is fine. A summon with 0
        // is caught only here, and one with a negative span gets both faults.
        if (r.EffectType == 3 && r.EffectSpan <= 0)
            f.Row<T>(i, "a summon needs EffectSpan above 0 seconds between applications");
    }

    using B = EffectBuffCfgTable;
    for (std::size_t i = 0; i < B::list.size(); ++i) {
        const EffectBuffCfg& r = B::list[i];
        const auto kinds = Ints<B>(f, i, "PropertyModifier", r.PropertyModifier);
        const auto values = Floats<B>(f, i, "ModifierValue", r.ModifierValue);
        SameLength<B>(f, i, "PropertyModifier", kinds.size(), "ModifierValue", values.size());
        // Kind 8 lies within the 0-8 range that ModifierKinds accepts, and effect rules may use
        // it, so buffs need this separate test.
        for (int32_t k : kinds)
            if (k == 8)
                f.Row<B>(i, "PropertyModifier kind 8 (die) cannot be undone when the buff ends");
        ModifierKinds<B>(f, i, "PropertyModifier", kinds, 8);
        // Only exactly -1 stands for "no end": 0, -0.5 and -2 are all faults.
        if (r.ModifierDur <= 0 && r.ModifierDur != -1)
            f.Row<B>(i, "ModifierDur must be above 0 seconds, or -1 for until the enemy is reused");
        // A buff has a single effect instead of a list, and -1 is allowed for none, so FxIndices
        // does not fit here.
        if (r.EffectBuffFx < -1 || r.EffectBuffFx >= kEffectObjects)
            f.Row<B>(i, "EffectBuffFx must be -1 (none) or 0-" + std::to_string(kEffectObjects - 1));
        std::string fault;
        // As with the selector offset above, only the fault text is used.
        EffectCfgUtil::GetParticleOffset(r.EffectBuffFxOffset, &fault);
        if (!fault.empty()) f.Row<B>(i, "EffectBuffFxOffset: " + fault);
    }
}
