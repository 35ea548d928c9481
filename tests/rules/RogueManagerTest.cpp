/*
 * Checks what taking a card does to the run: its level goes up, a stat in the user data changes,
 * the attack is recomputed and the HUD is told to refresh. Picks go through
 * RogueManager::TakeRogue, which refuses a card at its cap. The fixture sets round base stats
 * first, so that each expected value can be worked out by hand. Levels and the last picked card
 * live in static state shared by the tests, which the base fixture clears around each one.
 */
#include <cmath>
#include <functional>
#include <string>

#include "game/framework/GMsg.h"
#include "tests/rules/RulesFixture.h"

namespace {

// Adds known base stats and a refresh counter to the clean run. The listener is registered after
// the base SetUp, which empties the message bus and would otherwise drop it.
class PickTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        u->SetBaseAtk(100);
        u->SetBaseSpeedAtk(1.0f);
        u->SetBaseReload(2.0f);
        u->SetBaseAmmoCount(30);
        u->SetBaseAtkRange(10);
        u->SetBaseHp(200);
        u->SetCurrentHp(200);
        u->SetBaseMoveSpeed(5);
        u->SetBaseAngrySpeed(1);
        u->SetBaseCrit(0.05f);
        u->SetBaseCritAtk(1.5f);
        // The base values have to be in place before the attack and attack speed are derived from
        // them.
        u->SetBaseAtkAndAddAtk();
        u->SetAtkSpeed();
        Msger::AddListener(GMsg::Refreshpinfo, +[] { ++refreshes; });
        refreshes = 0;
    }
    // Static because the listener is a plain function pointer and cannot capture the fixture.
    static inline int refreshes = 0;
};

// Each kind picked twice through the manager, so n comes from the run's
// level of the pick: kinds that multiply by n hold the two-level total,
// the others have added one level's worth twice.
TEST_F(PickTest, EveryKindWritesItsStatWhenPickedTwice) {
    struct Case {
        int32_t taype;
        double q;
        // Takes the user data as an argument because each round of the loop replaces u with a new
        // object.
        std::function<double(UserData&)> stat;
        double afterTwo;
    };
    // Some totals build on the value so far. Kind 3 takes 10% of what remains, 0.1 and then 0.09;
    // kind 8 adds 10% of a range of 10 and then of 11, giving 2.1. Kinds 9 and 29 pack two stats
    // into one number: 42242 is 42 added health and 242 current health.
    const Case cases[] = {
        {1, 10, [](UserData& s) { return double(s.AddAtk()); }, 20},
        {2, 3, [](UserData& s) { return double(s.LevelAddAtk()); }, 6},
        {3, 10, [](UserData& s) { return s.AddSpeedAtk(); }, 0.19},
        {4, 5, [](UserData& s) { return s.AddCrit(); }, 0.10},
        {5, 10, [](UserData& s) { return s.AddReload(); }, 0.38},
        {6, 10, [](UserData& s) { return double(s.BaseAmmoCount()); }, 36},
        {7, 20, [](UserData& s) { return s.AddCritAtk(); }, 0.40},
        {8, 10, [](UserData& s) { return s.AddAtkRange(); }, 2.1},
        {9, 10, [](UserData& s) { return s.AddHp() * 1000 + s.CurrentHp(); }, 42 * 1000 + 242},
        {10, 10, [](UserData& s) { return s.AddMoveSpeed(); }, 1.05},
        {11, 100, [](UserData& s) { return s.AddAngrySpeed(); }, 3},
        {14, 40, [](UserData& s) { return double(s.EnemyBoomAtk()); }, 80},
        {15, 1, [](UserData& s) { return double(s.AtkSplitCount()); }, 2},
        {16, 0.5, [](UserData& s) { return s.RecoverHp(); }, 2},
        {17, 1, [](UserData& s) { return s.SuckHp(); }, 0.02},
        {18, 1, [](UserData& s) { return double(s.AtkPenetrateCount()); }, 3},
        {19, 1, [](UserData& s) { return s.AtkSpike(); }, 0.02},
        {20, 3, [](UserData& s) { return s.Dodge(); }, 0.06},
        {21, 1, [](UserData& s) { return s.EnemyPercentageAtk(); }, 0.02},
        {22, 1, [](UserData& s) { return double(s.BurstAtkCount()); }, 3},
        {23, 20, [](UserData& s) { return double(s.PoisoningAtk()); }, 40},
        {24, 10, [](UserData& s) { return s.ReduceEnemyMoveSpeed(); }, 0.2},
        {25, 3, [](UserData& s) { return s.DizValue(); }, 0.06},
        {26, 30, [](UserData& s) { return s.HpAddCritAtk(); }, 0.6},
        {27, 0.5, [](UserData& s) { return s.HpAddAtkValue(); }, 0.01},
        {28, 0.3, [](UserData& s) { return s.HpAddAtkSpeedValue(); }, 0.006},
        {29, 15, [](UserData& s) { return s.ReduceHurtCount() * 1000 + s.ReduceHurtValue(); }, 2000.15},
        {30, 10, [](UserData& s) { return s.ExpValue(); }, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Taype " + std::to_string(c.taype));
        // A fresh profile, table and listener for each kind. The test framework also calls SetUp
        // and TearDown around the whole test, so both must stand being run twice in a row.
        SetUp();
        Rows({Card(1, 10, c.taype, c.q)});
        // A reference into the table, so the rows must not be replaced while it is in use.
        const RougueLike& row = *RougueLikeTable::Find(1);
        ASSERT_TRUE(RogueManager::TakeRogue(row));
        ASSERT_TRUE(RogueManager::TakeRogue(row));
        EXPECT_EQ(RogueManager::GetRogueCount(1), 2);
        EXPECT_NEAR(c.stat(*u), c.afterTwo, 1e-4);
        EXPECT_EQ(refreshes, 2) << "each pick tells the HUD";
        // Compares addresses: the manager keeps a pointer to the table row and not a copy. That is
        // why the picks are cleared before the table is.
        EXPECT_EQ(RogueManager::m_LastRougueItem, &row);
        if (c.taype == 23) {
            EXPECT_EQ(u->PoisoningRogue(), &row);
        }
        TearDown();
    }
}

TEST_F(PickTest, KindsWithoutAStatStillRefreshAndRecompute) {
    // Kind 13 is also the default of the fixture's Card helper, so cards made without a kind
    // change no stat.
    for (int32_t taype : {12, 13, 99}) {
        SCOPED_TRACE(taype);
        SetUp();
        Rows({Card(1, 10, taype, 50)});
        u->SetAddAtk(50);  // not yet folded into the current attack
        ASSERT_TRUE(RogueManager::TakeRogue(*RougueLikeTable::Find(1)));
        EXPECT_EQ(refreshes, 1);
        // Base attack 100 plus the 50 that was waiting to be folded in.
        EXPECT_EQ(u->MCurrentAtk(), 150) << "the attack is recomputed after every pick";
        EXPECT_FLOAT_EQ(u->AddSpeedAtk(), 0);
        TearDown();
    }
}

TEST_F(PickTest, InstantKillChanceIsTheTotalForAllLevelsNotASum) {
    Rows({Card(1, 10, 19, 5, 9)});
    const RougueLike& row = *RougueLikeTable::Find(1);
    for (int i = 0; i < 3; ++i) RogueManager::TakeRogue(row);
    // Three levels of 5% make 0.15. Adding each level's running total instead would give 5 + 10 +
    // 15, or 0.30.
    EXPECT_NEAR(u->AtkSpike(), 0.15, 1e-6);
    RogueManager::TakeRogue(row);
    EXPECT_NEAR(u->AtkSpike(), 0.20, 1e-6);
}

TEST_F(PickTest, APickAtItsCapChangesNothing) {
    Rows({Card(1, 10, 20, 30, 2)});
    const RougueLike& row = *RougueLikeTable::Find(1);
    EXPECT_TRUE(RogueManager::TakeRogue(row));
    EXPECT_TRUE(RogueManager::TakeRogue(row));
    // A doubled pick at the cap would make dodge 0.9 and more.
    EXPECT_FALSE(RogueManager::CanRaise(row));
    EXPECT_FALSE(RogueManager::TakeRogue(row));
    EXPECT_EQ(RogueManager::GetRogueCount(1), 2);
    // Two picks of 30%. The refused third one must leave the level, the stat and the refresh count
    // as they were.
    EXPECT_NEAR(u->Dodge(), 0.6, 1e-6);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(PickTest, PicksKeepFirstPickOrderAndClearForANewRun) {
    Rows({Card(1), Card(2), Card(3)});
    RogueManager::TakeRogue(*RougueLikeTable::Find(3));
    RogueManager::TakeRogue(*RougueLikeTable::Find(1));
    RogueManager::TakeRogue(*RougueLikeTable::Find(3));
    // The two lists run in parallel, an id and its level at the same index. Picking card 3 again
    // raises its level in place and does not move it or add a second entry.
    EXPECT_EQ(RogueManager::m_RogueIdList, (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(RogueManager::m_RogueLevelList, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(RogueManager::GetRogueCount(2), 0);
    RogueManager::ClearRogue();
    EXPECT_TRUE(RogueManager::m_RogueIdList.empty());
    EXPECT_EQ(RogueManager::GetRogueCount(3), 0);
    EXPECT_EQ(RogueManager::m_LastRougueItem, nullptr);
}

TEST_F(PickTest, ReloadBonusesNeedTheirPick) {
    // These bonuses go by card id, 5 and 6; both cards have the default kind, which adds no stat.
    Rows({Card(5), Card(6)});
    EXPECT_FALSE(RogueManager::IsHaveSpeedReload());
    EXPECT_FALSE(RogueManager::IsHaveCountReload());
    EXPECT_EQ(u->ReloadAddAtk(), 0u);

    RogueManager::TakeRogue(*RougueLikeTable::Find(5));
    EXPECT_TRUE(RogueManager::IsHaveSpeedReload());
    EXPECT_EQ(u->ReloadAddAtk(), 25u);
    EXPECT_FLOAT_EQ(u->ReloadAddAtkTime(), 5);
    EXPECT_FLOAT_EQ(u->ReloadAddMove(), 0) << "pick 5 does not speed the hero up";

    // Taken on top of card 5, so the movement bonus checked next can only come from this pick.
    RogueManager::TakeRogue(*RougueLikeTable::Find(6));
    EXPECT_TRUE(RogueManager::IsHaveCountReload());
    EXPECT_FLOAT_EQ(u->ReloadAddMove(), 1.25f);
}

}  // namespace
