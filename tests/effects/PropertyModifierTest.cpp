// Property changes applied and undone, directly and as buffs that overlap.
#include <gtest/gtest.h>

#include "game/rules/PropertyModifier.h"
#include "tests/effects/EffectsFixture.h"

using engine::Vec3;

namespace {

// The fields that the modifiers below may change. The default comparison is exact, with no
// tolerance for rounding.
struct Fields {
    double range;
    float atkTime, move, accRatio;
    bool operator==(const Fields&) const = default;
};
Fields Read(const EnemyObj* e) { return {e->AtkRange, e->atkspeed, e->movespeed, e->m_AtkAccRatio}; }

class ModifierTest : public EffectsTest {};

TEST_F(ModifierTest, EachChangeAndItsNegationRestoreTheField) {
    struct Case {
        ModifyType type;
        float v;
        Fields (*expect)(Fields);
    };
    // A negative factor divides, so -2 halves the speed and its negation, 2, doubles it back.
    // MultAtkTime scales accRatio along with the time, AddAtkTime leaves it alone. Each lambda
    // changes its own copy of the fields and returns it through the comma operator.
    const Case cases[] = {
        {ModifyType::MultMoveSpeed, 0.5f, [](Fields f) { return f.move *= 0.5f, f; }},
        {ModifyType::MultMoveSpeed, -2, [](Fields f) { return f.move /= 2, f; }},
        {ModifyType::MultAtkRange, 3, [](Fields f) { return f.range *= 3, f; }},
        {ModifyType::MultAtkTime, 2, [](Fields f) { return f.atkTime *= 2, f.accRatio *= 2, f; }},
        {ModifyType::AddAtkRange, 1.5f, [](Fields f) { return f.range += 1.5, f; }},
        {ModifyType::AddAtkTime, 0.25f, [](Fields f) { return f.atkTime += 0.25f, f; }},
        {ModifyType::AddMoveSpeed, -1, [](Fields f) { return f.move -= 1, f; }},
        {ModifyType::None, 5, [](Fields f) { return f; }},
    };
    EnemyObj* e = Spawn(2, Vec3(5, 0, 0));
    for (const Case& c : cases) {
        // One enemy goes through all cases, so the starting values are read anew each time and
        // rounding left by one case does not count against the next.
        const Fields before = Read(e);
        PropertyModifier::ModifyEnemyProperty(int32_t(c.type), e, c.v);
        const Fields changed = Read(e), want = c.expect(before);
        EXPECT_DOUBLE_EQ(changed.range, want.range) << int(c.type);
        EXPECT_FLOAT_EQ(changed.atkTime, want.atkTime) << int(c.type);
        EXPECT_FLOAT_EQ(changed.move, want.move) << int(c.type);
        EXPECT_FLOAT_EQ(changed.accRatio, want.accRatio) << int(c.type);
        PropertyModifier::ModifyEnemyProperty(int32_t(c.type), e, -c.v);
        const Fields back = Read(e);
        EXPECT_DOUBLE_EQ(back.range, before.range) << int(c.type);
        EXPECT_FLOAT_EQ(back.atkTime, before.atkTime) << int(c.type);
        EXPECT_FLOAT_EQ(back.move, before.move) << int(c.type);
        EXPECT_FLOAT_EQ(back.accRatio, before.accRatio) << int(c.type);
    }
}

TEST_F(ModifierTest, HealthIsCappedAtTheMaximumAndAnOverdrawKillsOnTheNextFrame) {
    EnemyObj* e = Spawn(2, Vec3(5, 0, 0));
    e->maxlife = 1000;
    e->life = 900;
    // 900 + 300.9 would pass the maximum of 1000, so life stops there.
    PropertyModifier::ModifyEnemyProperty(int32_t(ModifyType::AddHp), e, 300.9f);
    EXPECT_EQ(e->life, 1000);
    PropertyModifier::ModifyEnemyProperty(int32_t(ModifyType::AddHp), e, -300);
    EXPECT_EQ(e->life, 700);
    // 700 - 2000 leaves life below zero with no floor at 0. The modifier does not kill by itself;
    // the enemy's next frame does.
    PropertyModifier::ModifyEnemyProperty(int32_t(ModifyType::AddHp), e, -2000);
    EXPECT_LT(e->life, 0);
    EXPECT_FALSE(e->die);
    Frame();
    EXPECT_TRUE(e->die);
}

TEST_F(ModifierTest, DieKillsWhateverTheSignAndTheHeroTakesOnlyHealth) {
    EnemyObj* e = Spawn(2, Vec3(5, 0, 0));
    // The value is not used as an amount here: even -1, which reverses the other changes, still
    // kills.
    PropertyModifier::ModifyEnemyProperty(int32_t(ModifyType::Die), e, -1);
    EXPECT_TRUE(e->die);
    // No hero in this level: nothing to change and nothing to crash on.
    PropertyModifier::ModifyPlayerProperty(int32_t(ModifyType::MultMoveSpeed), 3);
    PropertyModifier::ModifyPlayerProperty(int32_t(ModifyType::AddHp), -10);
}

// Two buffs that mix factors and sums on the same fields.
class BuffTest : public EffectsTest {
protected:
    void BeforePools() override {
        // Buff 1 multiplies the speed by 1.5 and divides the attack time by 1.5; buff 2 adds 2 and
        // 0.3 to them. Buff 3 triples the speed without end, and buff 4 lends 50 hit points for a
        // second.
        buffs = {Buff(1, 1, "3;2;1", "1.5;-1.5;2", 1), Buff(2, 1, "6;5;4", "2;0.3;1", 2),
                 Buff(3, 2, "3", "3", -1), Buff(4, 1, "7", "50", 1)};
        EffectsTest::BeforePools();
    }
    // The id must be among the loaded rows, because the result of Find is dereferenced unchecked.
    void Give(EnemyObj* e, int32_t id) { e->AddEffectBuff(*EffectBuffCfgTable::Find(id), e); }
};

TEST_F(BuffTest, OverlappingBuffsEndingInEitherOrderLeaveTheEnemyExactlyAsItWas) {
    for (bool shortFirst : {true, false}) {
        // Buff 2 lasts 2 s, so with 1 s buff 1 ends before it and with 3 s after it.
        buffs[0].ModifierDur = shortFirst ? 1 : 3;
        Build();
        Config::canEnemyMove = false;
        EnemyObj* e = Spawn(2, Vec3(5, 0, 0));
        const Fields before = Read(e);
        Give(e, 1);
        Give(e, 2);
        const Fields both = Read(e);
        EXPECT_FLOAT_EQ(both.move, before.move * 1.5f + 2);
        EXPECT_FLOAT_EQ(both.atkTime, before.atkTime / 1.5f + 0.3f);
        EXPECT_FLOAT_EQ(both.accRatio, before.accRatio / 1.5f);
        // 1.5 s lies between the ends at 1 and 2, and 2.5 s between those at 2 and 3, so exactly
        // one buff is left.
        Seconds(shortFirst ? 1.5f : 2.5f);
        const Fields one = Read(e);
        // Dividing the current speed by 1.5 would be wrong here. From a speed of 3 both buffs give
        // 6.5, and 6.5 / 1.5 is about 4.33, where buff 2 alone must give 5.
        if (shortFirst) EXPECT_FLOAT_EQ(one.move, before.move + 2);
        else EXPECT_FLOAT_EQ(one.move, before.move * 1.5f);
        Seconds(shortFirst ? 2.0f : 1.0f);
        EXPECT_EQ(RulesOf(e).Buffs().Count(), 0u);
        // Exact equality, so even a rounding error left by undoing the changes would fail.
        EXPECT_EQ(Read(e), before) << (shortFirst ? "short buff first" : "long buff first");
    }
}

TEST_F(BuffTest, ARefreshingBuffKeepsOneInstanceAndRestartsItsTime) {
    EnemyObj* e = Spawn(2, Vec3(5, 0, 0));
    Config::canEnemyMove = false;
    const float move = e->movespeed;
    Give(e, 1);
    Seconds(0.75f);
    // Given again at 0.75 s, the buff now ends at 1.75 s instead of 1 s: still on at 1.5 s, gone
    // at 2 s.
    Give(e, 1);
    EXPECT_EQ(RulesOf(e).Buffs().Count(), 1u);
    EXPECT_FLOAT_EQ(e->movespeed, move * 1.5f);  // its changes applied once
    Seconds(0.75f);
    EXPECT_EQ(RulesOf(e).Buffs().Count(), 1u);  // 1.5 s after the first, still on
    Seconds(0.5f);
    EXPECT_EQ(RulesOf(e).Buffs().Count(), 0u);
    EXPECT_EQ(e->movespeed, move);
}

TEST_F(BuffTest, AnEndlessBuffStaysWhileLaterOnesExpireAndIgnoresARepeat) {
    EnemyObj* e = Spawn(2, Vec3(5, 0, 0));
    Config::canEnemyMove = false;
    const float move = e->movespeed;
    Give(e, 3);
    Give(e, 3);  // composition 2: a repeat is ignored
    Give(e, 1);
    // Had the repeat of buff 3 counted, the factor would be 9 * 1.5.
    EXPECT_FLOAT_EQ(e->movespeed, move * 3 * 1.5f);
    Seconds(5);
    ASSERT_EQ(RulesOf(e).Buffs().Count(), 1u);
    EXPECT_FLOAT_EQ(e->movespeed, move * 3);
    e->Exit();  // leaving play ends it
    EXPECT_EQ(e->movespeed, move);
}

TEST_F(BuffTest, AHealthBuffTakesItsHitPointsBackAndADeadEnemyTakesNoBuff) {
    EnemyObj* e = Spawn(2, Vec3(5, 0, 0));
    Config::canEnemyMove = false;
    e->life = 100;
    Give(e, 4);
    EXPECT_EQ(e->life, 150);
    Seconds(1.25f);
    EXPECT_EQ(e->life, 100);
    // No frame runs before the buff is given, so the missing hit points alone must be enough to
    // refuse it.
    e->life = 0;
    Give(e, 1);
    EXPECT_EQ(RulesOf(e).Buffs().Count(), 0u);
}

TEST_F(BuffTest, ABuffThatEndedAndIsGivenOutAgainCarriesOnlyItsNewRow) {
    Config::canEnemyMove = false;
    EnemyObj* first = Spawn(2, Vec3(5, 0, 0));
    EnemyObj* second = Spawn(2, Vec3(-5, 0, 0));
    // Buff 1 changes three fields and buff 4 only health. Anything kept from the ended buff would
    // show up in the second enemy's speed, attack time or range.
    Give(first, 1);  // three changes, over after a second
    Seconds(1.5f);
    ASSERT_EQ(RulesOf(first).Buffs().Count(), 0u);
    const Fields before = Read(second);
    second->life = 100;
    Give(second, 4);  // one change: health only
    EXPECT_EQ(Read(second), before);
    EXPECT_EQ(second->life, 150);
    Give(second, 2);
    EXPECT_FLOAT_EQ(second->movespeed, before.move + 2);
    EXPECT_FLOAT_EQ(second->atkspeed, before.atkTime + 0.3f);
    // Past the ends of both buffs, at 1 s and 2 s.
    Seconds(2.5f);
    EXPECT_EQ(RulesOf(second).Buffs().Count(), 0u);
    EXPECT_EQ(Read(second), before);
    EXPECT_EQ(second->life, 100);
}

}  // namespace
