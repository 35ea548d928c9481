/*
 * Covers the reward chest from the random draw to the end of its drop. The first group checks how
 * ChestCore turns table shares into a grade, a list of packs and totals per type; the second
 * follows a drop through fall, wait, panel and end action. Drops take a callback, and the tests
 * count its calls to see that the level goes on exactly once or, after a settlement, not at all.
 * All of it runs on the one shared ChestCore, so a test that swaps the tables has to reset it
 * first.
 */
#include "ChestFixture.h"

namespace {
class ChestDraws : public ChestTest {};
class ChestDrop : public ChestTest {};
}  // namespace

TEST_F(ChestDraws, ShareTablesAreRunningPercentTotalsInTableOrder) {
    const ChestCore& c = ChestCore::Instance();
    ASSERT_EQ(c.m_ChestIncidence.size(), 3u);
    // Shares of 0.5, 0.3 and 0.2 are kept as running totals of 50, 80 and 100, ready to compare
    // with one drawn number.
    EXPECT_FLOAT_EQ(c.m_ChestIncidence[0], 50);
    EXPECT_FLOAT_EQ(c.m_ChestIncidence[1], 80);
    EXPECT_FLOAT_EQ(c.m_ChestIncidence[2], 100);
    ASSERT_EQ(c.m_ChestItemIncidence.size(), 6u);
    // 0.4 + 0.2 + 0.1 + 0.2 = 0.9, so the fourth total is 90.
    EXPECT_FLOAT_EQ(c.m_ChestItemIncidence[3], 90);
}

TEST_F(ChestDraws, TotalsSumEachTypeInOrderOfFirstAppearance) {
    ChestCore& c = ChestCore::Instance();
    // Repeated draws reach different grades and mixes, and show that each draw clears the lists of
    // the one before.
    for (int round = 0; round < 50; ++round) {
        c.SetChestData();
        ASSERT_GE(c.m_ChestId, 1);
        const Award1* kind = Award1Table::Find(c.m_ChestId);
        ASSERT_NE(kind, nullptr);
        // Every share adds up to 100 here, so every draw finds its pack.
        ASSERT_EQ(int(c.m_ChestItemId.size()), kind->ItemNum);
        // Works the totals out again from the packs. Draws of 20 of type 1, 2 of type 2 and 50 of
        // type 1 give types 1, 2 and sums 70, 2.
        std::vector<int32_t> types, sums;
        for (size_t i = 0; i < c.m_ChestItemId.size(); ++i) {
            const Award2* pack = Award2Table::Find(c.m_ChestItemId[i]);
            ASSERT_NE(pack, nullptr);
            EXPECT_EQ(c.m_ChestItemType[i], pack->Type);
            EXPECT_EQ(c.m_ChestItemValue[i], pack->Quantity);
            auto it = std::find(types.begin(), types.end(), pack->Type);
            if (it == types.end()) {
                types.push_back(pack->Type);
                sums.push_back(pack->Quantity);
            } else {
                sums[size_t(it - types.begin())] += pack->Quantity;
            }
        }
        EXPECT_EQ(c.m_RewardItemId, types);
        EXPECT_EQ(c.m_RewardItemValue, sums);
    }
}

TEST_F(ChestDraws, SameSeedSameChest) {
    ChestCore& c = ChestCore::Instance();
    engine::Random::Seed(99);
    c.SetChestData();
    const auto first = c.m_ChestItemId;
    const int32_t grade = c.m_ChestId;
    // The grade and the packs both come from the shared generator, so seeding it again must repeat
    // both.
    engine::Random::Seed(99);
    c.SetChestData();
    EXPECT_EQ(c.m_ChestItemId, first);
    EXPECT_EQ(c.m_ChestId, grade);
}

TEST_F(ChestDraws, DrawsThatMatchNoRowKeepTheKindAndAddNoPack) {
    // Shares of nothing: no kind and no pack can ever match.
    ASSERT_TRUE(Award1Table::SetRows({Kind(1, 0, 2)}));
    ASSERT_TRUE(Award2Table::SetRows({Pack(1, 0, 1, 20)}));
    // The totals are kept inside the instance, so it must be rebuilt to see the new rows.
    ChestCore::Reset();
    ChestCore& e = ChestCore::Instance();
    // Values as if left from an earlier chest; a draw that finds no grade leaves them alone.
    e.m_ChestId = 3;
    e.m_ChestItemNum = 5;
    e.SetChestData();
    EXPECT_EQ(e.m_ChestId, 3);
    EXPECT_EQ(e.m_ChestItemNum, 5);
    EXPECT_TRUE(e.m_ChestItemId.empty());
    EXPECT_TRUE(e.m_RewardItemId.empty());
}

TEST_F(ChestDrop, FallsForASecondWaitsHalfASecondThenOpensAndTheLevelGoesOnOnce) {
    int ends = 0;
    ASSERT_TRUE(EnemiesHooks::ChestDropChest);
    EnemiesHooks::ChestDropChest([&] { ++ends; });
    ChestCore& c = ChestCore::Instance();
    engine::SceneObject* chest = c.m_ChestGo.Get();
    ASSERT_NE(chest, nullptr);
    EXPECT_FLOAT_EQ(chest->transform().position().y, 10);
    EXPECT_FLOAT_EQ(chest->transform().position().z, 1);  // in front of the hero
    Run(1.0f);
    EXPECT_NEAR(chest->transform().position().y, 0, 1e-3);
    EXPECT_FALSE(Shown(HudTag::ChestPanel));
    // 1.55 s in all, just past one second of fall and half a second of wait.
    Run(0.55f);
    ASSERT_TRUE(Shown(HudTag::ChestPanel));
    EXPECT_FALSE(play);  // the panel pauses the run
    EXPECT_GE(c.m_ChestId, 1);
    // A second drop while this one is open is refused.
    EnemiesHooks::ChestDropChest([&] { ends += 10; });
    HudCore::CloseHud(HudTag::ChestPanel);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(play);
    EXPECT_FALSE(chest->activeSelf());
    // The end action was used up by the first close, so closing again must not run it twice.
    HudCore::CloseHud(HudTag::ChestPanel);
    EXPECT_EQ(ends, 1);
}

TEST_F(ChestDrop, PausedRunFreezesTheChestInTheAir) {
    int ends = 0;
    ChestCore::Instance().DropChest([&] { ++ends; });
    engine::SceneObject* chest = ChestCore::Instance().m_ChestGo.Get();
    Run(0.5f);
    const float y = chest->transform().position().y;
    HudLinks::SetGamePlay(false);
    Run(3);
    EXPECT_FLOAT_EQ(chest->transform().position().y, y);
    HudLinks::SetGamePlay(true);
    // Only unpaused time counts: 0.5 + 1.1 = 1.6 s, past the 1.5 s the chest needs to open.
    Run(1.1f);
    EXPECT_TRUE(Shown(HudTag::ChestPanel));
}

TEST_F(ChestDrop, DropStartedWhilePausedWaitsForTheRunToResume) {
    HudLinks::SetGamePlay(false);
    ChestCore::Instance().DropChest([] {});
    Run(3);
    EXPECT_FLOAT_EQ(ChestCore::Instance().m_ChestGo.Get()->transform().position().y, 10);
    HudLinks::SetGamePlay(true);
    Run(1.6f);
    EXPECT_TRUE(Shown(HudTag::ChestPanel));
}

TEST_F(ChestDrop, SettlementStopsTheChestAndDropsTheEndAction) {
    // The second pass also relies on the first leaving the core idle, since a busy core refuses a
    // new drop.
    for (float when : {0.5f, 2.0f}) {  // falling, then open
        SCOPED_TRACE(when);
        int ends = 0;
        ChestCore::Instance().DropChest([&] { ++ends; });
        Run(when);
        RunEndLinks::StopRewardChest();
        EXPECT_FALSE(Shown(HudTag::ChestPanel));
        EXPECT_FALSE(ChestCore::Instance().m_ChestGo.Get()->activeSelf());
        // Long enough for a fall or wait that was still running to open the panel.
        Run(3);
        EXPECT_EQ(ends, 0);
        EXPECT_FALSE(Shown(HudTag::ChestPanel));
        EXPECT_FALSE(ChestCore::Instance().Busy());
    }
}

TEST_F(ChestDrop, WithoutAChestTemplateTheChestStillOpens) {
    std::filesystem::remove(m_dir / "itembox/treasurebox_01.json");
    // Without this the template could still be served from memory although its file is gone.
    engine::Templates::ClearCache();
    ChestCore::Instance().DropChest([] {});
    // Enough for the half second of wait but not for the fall, so with no chest to show the fall
    // is skipped.
    Run(0.6f);
    EXPECT_TRUE(Shown(HudTag::ChestPanel));
}
