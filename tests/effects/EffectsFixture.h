// The enemy test level with effect rules: the suite lists its EffectCfg and
// EffectBuffCfg rows and which rule each of the three kinds names, then
// Build() re-makes the pools so every enemy carries them.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/rules/EffectStats.h"
#include "game/rules/EnemyEffectRules.h"
#include "game/rules/RulesInstall.h"
#include "game/rules/WorldRule.h"
#include "tests/enemies/EnemiesFixture.h"

// Base for the effect suites. A suite sets rules, buffs, skill and bossSkill in its BeforePools
// and then calls this one, or changes them in the test and calls Build().
class EffectsTest : public EnemiesTest {
protected:
    // Areas and counts are static and outlive a test, so both are emptied first. The rules are
    // installed and loaded before enemies are made.
    void BeforePools() override {
        WorldRule::ClearRule();
        EffectStats::Clear();
        InstallEffectRules();
        LoadRules();
    }
    void TearDown() override {
        WorldRule::ClearRule();
        EffectStats::Clear();
        EnemiesTest::TearDown();
    }

    // The rows go in before the pools are made again. Enemies taken earlier belong to the old
    // pools, so spawn after this call.
    void Build() {
        LoadRules();
        PoolManager::Clear();
        PoolManager::Init();
    }

    // A rule with nothing in it but its timing; tests fill in the rest.
    static EffectCfg Rule(int32_t id, std::string triggers, std::string values, float pre = 0.5f, float cast = 1,
                          float span = 0.25f, float aft = 0.5f, float cd = 4) {
        EffectCfg r;
        r.Id = id;
        r.Name = "rule" + std::to_string(id);
        r.Triggers = std::move(triggers);
        r.TriggerValues = std::move(values);
        r.EffectType = 1;
        r.Target = 1;
        r.PreCastDur = pre;
        r.CastingDur = cast;
        r.CastingSpan = span;
        r.AftCastDur = aft;
        r.EffectCD = cd;
        // None marks a cell as unused; a test overwrites just the cells it needs.
        for (std::string* cell : {&r.SelectorData, &r.SelectorOffset, &r.SelfPropertyModifier, &r.SelfModifierValue,
                                  &r.TargetPropertyModifier, &r.TargetModifierValue, &r.AddEffectBuff, &r.AlertFx,
                                  &r.AlertFxOffset, &r.EffectFx, &r.EffectFxOffset, &r.EffectFxDur})
            *cell = "None";
        r.PreCastMotion = "Wait";
        r.CastMotion = "Atk";
        return r;
    }
    // A duration of -1 makes the buff endless. On a repeat, composition 1 restarts the time and 2
    // ignores the new one.
    static EffectBuffCfg Buff(int32_t id, int32_t composition, std::string mods, std::string values, double dur) {
        EffectBuffCfg b;
        b.Id = id;
        b.CompositionType = composition;
        b.PropertyModifier = std::move(mods);
        b.ModifierValue = std::move(values);
        b.ModifierDur = dur;
        b.EffectBuffFx = -1;
        b.EffectBuffFxOffset = "None";
        return b;
    }

    // The unchecked cast relies on InstallEffectRules having run before the enemy was made.
    EnemyEffectRules& RulesOf(EnemyObj* e) { return static_cast<EnemyEffectRules&>(*e->m_Rules); }
    // Looks up without inserting, so asking about a rule that has not cast leaves the table
    // unchanged.
    static EffectStats::Counts Stats(int32_t id) {
        auto it = EffectStats::All().find(id);
        return it == EffectStats::All().end() ? EffectStats::Counts{} : it->second;
    }

    std::vector<EffectCfg> rules;
    std::vector<EffectBuffCfg> buffs;
    // Rule ids per kind (0 none): ordinary form and boss form.
    std::array<int32_t, 3> skill{}, bossSkill{};

private:
    // A failed ASSERT returns from this function only; the caller carries on with the failure
    // recorded.
    void LoadRules() {
        ASSERT_TRUE(EffectCfgTable::SetRows(rules));
        ASSERT_TRUE(EffectBuffCfgTable::SetRows(buffs));
        // Works on a copy because SetRows takes a whole table. Kinds beyond the third keep their
        // rules, and a 0 in skill clears what an earlier load set.
        std::vector<Enemy> kinds = EnemyTable::list;
        for (size_t i = 0; i < kinds.size() && i < skill.size(); ++i) {
            kinds[i].IDSkill = skill[i];
            kinds[i].IDBossSkill = bossSkill[i];
        }
        ASSERT_TRUE(EnemyTable::SetRows(std::move(kinds)));
    }
};
