/*
 * Checks the combat numbers that UserData derives from base stats, picks, health, talents and
 * experience. Tests set the inputs first, then call a recompute step such as SetBaseAtkAndAddAtk
 * or SetAtkSpeed, and only then read current attack or shot interval. RefreshPlayerProperty puts
 * the run state back to its start; the fixture calls it before each test and the pick table calls
 * it again before each row. Expected values are worked out by hand, with fractions cut off where
 * the result is an integer.
 */
#include <cmath>

#include "game/profile/PlayerTalent.h"
#include "tests/profile/ProfileFixture.h"

namespace {

class StatBlockTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        u = Create();
        // Starts a run before the test body, so counts and ratios hold their reset values, such as
        // a burst count of 1 and a health ratio of 1.0.
        u->RefreshPlayerProperty();
    }
    std::unique_ptr<UserData> u;
};

// Attack is base x 0.8 for each burst shot after the first x 0.7 for each split, cut to an
// integer: 100 with burst 2 and split 1 gives 56, and 7 gives 3.92, so 3. The row expecting 49
// depends on float rounding: 0.7f squared times 100 is about 48.999998 in double and would be cut
// to 48, while in float it rounds up to 49.
TEST_F(StatBlockTest, BurstAndSplitReduceAttackInSinglePrecision) {
    struct Case {
        int64_t base;
        int32_t burst, split;
        int64_t expected;
    };
    const Case cases[] = {
        {100, 1, 0, 100}, {100, 2, 0, 80}, {100, 2, 1, 56}, {100, 3, 0, 64}, {100, 1, 2, 49}, {7, 2, 1, 3},
    };
    for (const auto& c : cases) {
        u->SetBaseAtk(c.base);
        u->SetBurstAtkCount(c.burst);
        u->SetAtkSplitCount(c.split);
        u->SetBaseAtkAndAddAtk();
        EXPECT_EQ(u->MCurrentAtk(), c.expected) << c.base << " burst " << c.burst << " split " << c.split;
    }
}

// Both bonuses count percentage points of missing health. At ratio 0.5 there are 50 of them, so
// attack is 100 x (1 + 0.01 x 50) = 150 and the interval is 1.0 x (1 - 0.005 x 50) = 0.75.
TEST_F(StatBlockTest, MissingHealthRaisesAttackAndShortensTheInterval) {
    u->SetBaseAtk(100);
    u->SetHpAddAtkValue(0.01f);
    u->SetBaseSpeedAtk(1.0f);
    u->SetHpAddAtkSpeedValue(0.005f);

    u->SetPlayerHpValue(1.0f);
    u->SetBaseAtkAndAddAtk();
    u->SetAtkSpeed();
    EXPECT_EQ(u->MCurrentAtk(), 100);
    EXPECT_FLOAT_EQ(u->CurrentSpeedAtk(), 1.0f);

    u->SetPlayerHpValue(0.5f);
    u->SetBaseAtkAndAddAtk();
    u->SetAtkSpeed();
    EXPECT_EQ(u->MCurrentAtk(), 150);
    EXPECT_FLOAT_EQ(u->CurrentSpeedAtk(), 0.75f);

    // The hook's amount is added after the health scaling: 150 + 1000 = 1150. Scaling the sum
    // instead would give 1650.
    ProfileHooks::AttackAdd = [] { return int64_t(1000); };
    u->SetBaseAtkAndAddAtk();
    EXPECT_EQ(u->MCurrentAtk(), 1150);
}

TEST_F(StatBlockTest, ShotIntervalNeverDropsBelowOneFrame) {
    u->SetBaseSpeedAtk(1.0f);
    u->SetHpAddAtkSpeedValue(0.02f);
    u->SetPlayerHpValue(0.4f);  // 1 - 0.02 x 60 < 0
    u->SetAtkSpeed();
    EXPECT_FLOAT_EQ(u->CurrentSpeedAtk(), UserData::kMinShotInterval);
    // A zero base reaches the floor by another route, with no health bonus at work because the
    // ratio is full.
    u->SetBaseSpeedAtk(0.0f);
    u->SetPlayerHpValue(1.0f);
    u->SetAtkSpeed();
    EXPECT_FLOAT_EQ(u->CurrentSpeedAtk(), UserData::kMinShotInterval);
    // The reciprocal of the interval must stay positive, which a negative interval would break.
    EXPECT_GT(1.0f / u->CurrentSpeedAtk(), 0.0f);
}

// Base and added bonus sum to 1.5 + 0.25 = 1.75, and the low-health part lifts that to 2.75. The
// comparison is strict: a ratio of exactly 0.3 gets nothing extra, 0.29 does.
TEST_F(StatBlockTest, LowHealthCriticalBonusOnlyBelowThirtyPercent) {
    u->SetBaseCritAtk(1.5f);
    u->SetAddCritAtk(0.25f);
    u->SetHpAddCritAtk(1.0f);
    struct Case {
        float ratio, expected;
    };
    for (const Case c : {Case{1.0f, 1.75f}, Case{0.3f, 1.75f}, Case{0.29f, 2.75f}, Case{0.0f, 2.75f}}) {
        u->SetPlayerHpValue(c.ratio);
        EXPECT_FLOAT_EQ(u->CurrentCritAtk(), c.expected) << c.ratio;
    }
}

TEST_F(StatBlockTest, HealthRatioFollowsHealthAndSurvivesZeroMaximum) {
    u->SetBaseHp(80);
    u->SetAddHp(20);
    u->SetCurrentHp(25);
    EXPECT_FLOAT_EQ(u->UpdateHpValue(), 0.25f);
    // With base and added health both 0 the maximum is 0, so there is nothing to divide by and the
    // earlier ratio of 0.25 stays.
    u->SetBaseHp(0);
    u->SetAddHp(0);
    EXPECT_FLOAT_EQ(u->UpdateHpValue(), 0.25f);
}

// A level-up subtracts the old limit, then multiplies the limit by 1.5 and cuts the fraction.
// Gaining 20 against a limit of 10 leaves 10 experience and a new limit of 15, and the level's
// attack bonus of 4 lands in AddAtk.
TEST_F(StatBlockTest, OneExperienceGainRaisesAtMostOneLevel) {
    Player rows[4];
    for (int i = 0; i < 4; ++i) rows[i].Id = i + 1;
    rows[2].ExpK = 1.5;
    ASSERT_TRUE(PlayerTable::SetRows({rows[0], rows[1], rows[2], rows[3]}));
    u->SetPlayerExpMax(10);
    u->SetLevelAddAtk(4);

    EXPECT_TRUE(u->AddPlayerExp(20, 0.0f));
    EXPECT_EQ(u->PlayerLevel(), 1);
    EXPECT_EQ(u->PlayerExp(), 10);
    EXPECT_EQ(u->PlayerExpMax(), 15);
    EXPECT_EQ(u->AddAtk(), 4);

    EXPECT_FALSE(u->AddPlayerExp(4, 0.0f));  // 14 < 15
    EXPECT_EQ(u->PlayerLevel(), 1);
    // Talent and pick bonuses, each truncated.
    u->SetExpValue(0.5f);
    EXPECT_TRUE(u->AddPlayerExp(3, 0.2f));  // 14 + trunc(3.6) + trunc(1.5) = 18
    // 18 - 15 = 3. Adding the bonuses before cutting, 3.6 + 1.5 = 5.1, would leave 4 here. The
    // limit then goes from 15 to 22, cut from 22.5.
    EXPECT_EQ(u->PlayerExp(), 3);
    EXPECT_EQ(u->PlayerExpMax(), 22);
}

TEST_F(StatBlockTest, RunResetClearsPicksAndKeepsTheReductionFactors) {
    RougueLike pct;
    pct.Id = 21;
    pct.Taype = 21;
    pct.Quantity = 5;
    u->ApplyRogue(pct, 2);
    u->SetBurstAtkCount(3);
    u->SetAtkPenetrateCount(4);
    u->SetPlayerHpValue(0.2f);
    u->SetRefeshProperty(false);
    RougueLike poison;
    poison.Taype = 23;
    poison.Quantity = 10;
    u->ApplyRogue(poison, 1);
    // Proves the picks took effect; without it the zero checks after the reset could pass on a
    // profile that had never changed.
    ASSERT_GT(u->EnemyPercentageAtk(), 0.0f);

    u->RefreshPlayerProperty();
    EXPECT_EQ(u->EnemyPercentageAtk(), 0.0f);
    EXPECT_EQ(u->PoisoningRogue(), nullptr);
    // Both counts go back to 1, not 0: one shot is the plain case, to which the attack formula
    // applies no burst reduction.
    EXPECT_EQ(u->BurstAtkCount(), 1);
    EXPECT_EQ(u->AtkPenetrateCount(), 1);
    EXPECT_EQ(u->PlayerHpValue(), 1.0f);
    EXPECT_TRUE(u->RefeshProperty());
    // These two are factors of the attack formula rather than pick bonuses, so the reset must
    // leave them at usable values.
    EXPECT_FLOAT_EQ(u->BurstReduceAtk(), 0.8f);
    EXPECT_FLOAT_EQ(u->AtkSplitReduceAtk(), 0.7f);
}

int g_refreshes = 0;
void CountRefresh() { ++g_refreshes; }

// Each pick from one known state: base attack 200, health 80 + 20 at 0.5,
// interval 1.0, reload 2.0, magazine 30, range 10, move 5, rage 1.
TEST_F(StatBlockTest, EveryPickKindChangesItsStat) {
    // q becomes the pick's Quantity and n is the second argument of ApplyRogue. In row 2 they
    // multiply, 7 x 3 = 21; in row 23 the result is 10% of 200, twice, so 40.
    struct Case {
        int32_t taype;
        double q;
        int32_t n;
        std::function<void(const UserData&)> check;
    };
    const Case cases[] = {
        {1, 15, 1, [](const UserData& s) { EXPECT_EQ(s.AddAtk(), 30); }},
        {2, 7, 3, [](const UserData& s) { EXPECT_EQ(s.LevelAddAtk(), 21); }},
        {3, 10, 1, [](const UserData& s) { EXPECT_FLOAT_EQ(s.AddSpeedAtk(), 0.1f); }},
        {4, 5, 1, [](const UserData& s) { EXPECT_FLOAT_EQ(s.AddCrit(), 0.05f); }},
        {5, 10, 1, [](const UserData& s) { EXPECT_FLOAT_EQ(s.AddReload(), 0.2f); }},
        {6, 10, 1, [](const UserData& s) { EXPECT_EQ(s.BaseAmmoCount(), 33); }},
        {7, 50, 1, [](const UserData& s) { EXPECT_FLOAT_EQ(s.AddCritAtk(), 0.5f); }},
        {8, 10, 1, [](const UserData& s) { EXPECT_FLOAT_EQ(s.CurrentAtkRange(), 11.0f); }},
        {9, 15, 1, [](const UserData& s) {
             EXPECT_FLOAT_EQ(s.AddHp(), 35.0f);       // 20 + trunc(100 x 0.15)
             EXPECT_FLOAT_EQ(s.CurrentHp(), 57.0f);   // trunc(115 x 0.5)
         }},
        {10, 20, 1, [](const UserData& s) { EXPECT_FLOAT_EQ(s.CurrentMoveSpeed(), 6.0f); }},
        {11, 20, 1, [](const UserData& s) { EXPECT_FLOAT_EQ(s.CurrentAngrySpeed(), 1.2f); }},
        {12, 50, 1, [](const UserData& s) { EXPECT_EQ(s.MCurrentAtk(), 200); }},
        {13, 50, 1, [](const UserData& s) { EXPECT_EQ(s.MCurrentAtk(), 200); }},
        {14, 30, 2, [](const UserData& s) { EXPECT_EQ(s.EnemyBoomAtk(), 60); }},
        {15, 0, 1, [](const UserData& s) {
             EXPECT_EQ(s.AtkSplitCount(), 1);
             EXPECT_EQ(s.MCurrentAtk(), 140);
         }},
        {16, 2, 3, [](const UserData& s) { EXPECT_FLOAT_EQ(s.RecoverHp(), 6.0f); }},
        {17, 3, 2, [](const UserData& s) { EXPECT_FLOAT_EQ(s.SuckHp(), 0.06f); }},
        {18, 0, 1, [](const UserData& s) { EXPECT_EQ(s.AtkPenetrateCount(), 2); }},
        {19, 1, 3, [](const UserData& s) { EXPECT_FLOAT_EQ(s.AtkSpike(), 0.03f); }},
        {20, 5, 2, [](const UserData& s) { EXPECT_FLOAT_EQ(s.Dodge(), 0.1f); }},
        {21, 2, 2, [](const UserData& s) { EXPECT_FLOAT_EQ(s.EnemyPercentageAtk(), 0.04f); }},
        {22, 0, 1, [](const UserData& s) {
             EXPECT_EQ(s.BurstAtkCount(), 2);
             EXPECT_EQ(s.MCurrentAtk(), 160);
         }},
        {23, 10, 2, [](const UserData& s) {
             EXPECT_EQ(s.PoisoningAtk(), 40);
             // ASSERT_NE leaves only this lambda on failure, so the remaining rows still run.
             ASSERT_NE(s.PoisoningRogue(), nullptr);
         }},
        {24, 20, 2, [](const UserData& s) { EXPECT_FLOAT_EQ(s.ReduceEnemyMoveSpeed(), 0.4f); }},
        {25, 5, 1, [](const UserData& s) { EXPECT_FLOAT_EQ(s.DizValue(), 0.05f); }},
        {26, 50, 2, [](const UserData& s) { EXPECT_FLOAT_EQ(s.HpAddCritAtk(), 1.0f); }},
        {27, 1, 1, [](const UserData& s) {
             EXPECT_FLOAT_EQ(s.HpAddAtkValue(), 0.01f);
             EXPECT_EQ(s.MCurrentAtk(), 300);  // recomputed at half health
         }},
        {28, 0.5, 1, [](const UserData& s) {
             EXPECT_FLOAT_EQ(s.HpAddAtkSpeedValue(), 0.005f);
             EXPECT_FLOAT_EQ(s.CurrentSpeedAtk(), 0.75f);
         }},
        {29, 30, 1, [](const UserData& s) {
             EXPECT_EQ(s.ReduceHurtCount(), 1);
             EXPECT_FLOAT_EQ(s.ReduceHurtValue(), 0.3f);
         }},
        {30, 10, 3, [](const UserData& s) { EXPECT_FLOAT_EQ(s.ExpValue(), 0.3f); }},
    };
    Msger::AddListener("Refreshpinfo", &CountRefresh);
    for (const auto& c : cases) {
        SCOPED_TRACE("Taype " + std::to_string(c.taype));
        // Clears what the previous row's pick added, so the rows do not build on one another.
        u->RefreshPlayerProperty();
        u->SetBaseAtk(200);
        u->SetBaseHp(80);
        u->SetAddHp(20);
        u->SetCurrentHp(50);
        u->SetPlayerHpValue(0.5f);
        u->SetBaseSpeedAtk(1.0f);
        u->SetBaseReload(2.0f);
        u->SetBaseAmmoCount(30);
        u->SetBaseAtkRange(10);
        u->SetBaseMoveSpeed(5);
        u->SetBaseAngrySpeed(1);
        u->SetBaseAtkAndAddAtk();
        RougueLike pick;
        pick.Id = 100 + c.taype;
        pick.Taype = c.taype;
        pick.Quantity = c.q;
        // Zeroed right before the pick, so that broadcasts during the setup above are not counted
        // and each pick has to send exactly one.
        g_refreshes = 0;
        EXPECT_TRUE(u->ApplyRogue(pick, c.n));
        EXPECT_EQ(g_refreshes, 1);
        c.check(*u);
    }
    RougueLike unknown;
    unknown.Taype = 99;
    EXPECT_FALSE(u->ApplyRogue(unknown, 1));
}

// Each pick takes its share of the interval that remains: 0.1, then 0.1 + 0.9 x 0.1 = 0.19 rather
// than 0.2. Repeated picks therefore approach the full interval without reaching it.
TEST_F(StatBlockTest, ShotIntervalPicksCompoundOnWhatIsLeft) {
    u->SetBaseSpeedAtk(1.0f);
    u->SetSpeedAttackValue(10);
    EXPECT_NEAR(u->AddSpeedAtk(), 0.1f, 1e-6);
    u->SetSpeedAttackValue(10);
    EXPECT_NEAR(u->AddSpeedAtk(), 0.19f, 1e-6);
}

// Both bonuses are a quarter: attack 100 to 125, speed 4 to 5. After 4.0 s they still hold, and
// the next 1.5 s crosses the limit. That ending tick still returns true; false comes only once no
// bonus is running.
TEST_F(StatBlockTest, ReloadBonusesRunOutAfterFiveSeconds) {
    u->SetBaseAtk(100);
    u->SetBaseMoveSpeed(4);
    u->SetBaseAtkAndAddAtk();
    u->StartReloadBonus(true, true);
    EXPECT_EQ(u->CurrentAtk(), 125);
    EXPECT_FLOAT_EQ(u->CurrentMoveSpeed(), 5.0f);
    EXPECT_TRUE(u->TickReloadBonus(4.0f));
    EXPECT_EQ(u->CurrentAtk(), 125);
    EXPECT_TRUE(u->TickReloadBonus(1.5f));
    EXPECT_EQ(u->CurrentAtk(), 100);
    EXPECT_FLOAT_EQ(u->CurrentMoveSpeed(), 4.0f);
    EXPECT_FALSE(u->TickReloadBonus(0.1f));
}

// Increase holds multipliers, so a slot adds its entry minus 1. Slots 1 and 2 give 0.15 + 0.3 for
// attack, slot 3 gives 0.01 for experience, slot 4 has a type that is not summed, and slot 5 names
// an Id without a row.
TEST_F(StatBlockTest, TalentSumsAddEachSlotsExactBonusByType) {
    Talent atk;
    atk.Id = 1;
    atk.Type = 5;
    atk.Increase = {1.01, 1.15, 1.3};
    Talent exp = atk;
    exp.Id = 2;
    exp.Type = 11;
    Talent other = atk;
    other.Id = 3;
    other.Type = 4;  // counted by nothing here
    ASSERT_TRUE(TalentTable::SetRows({atk, exp, other}));
    TalentData slots;
    slots.OpenCount = 5;
    slots.TalentIdList = {1, 1, 2, 3, 9};
    slots.TalentIndexList = {1, 2, 0, 2, 0};
    PlayerTalent t = PlayerTalent::From(slots);
    EXPECT_FLOAT_EQ(t.AtkTalent, 0.15f + 0.3f);
    // Compared exactly, so the 1 must be taken off in double: 1.01f - 1 in float is not equal to
    // 0.01f.
    EXPECT_EQ(t.ExpTalent, 0.01f);
    EXPECT_EQ(t.MoveSpeedTalent + t.HpTalent + t.CritTalent + t.RogueTalent, 0.0f);

    slots.TalentIndexList = {7, 1, 0, 0, 0};  // an index past the list adds nothing
    EXPECT_FLOAT_EQ(PlayerTalent::From(slots).AtkTalent, 0.15f);
    u->SetPlayerProperty(slots);
    // Init takes no slots, so it has to find the ones just set on the live profile.
    EXPECT_FLOAT_EQ(PlayerTalent::Init().AtkTalent, 0.15f);
}

}  // namespace
