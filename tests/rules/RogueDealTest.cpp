/*
 * Checks how cards are chosen for a deal. BuildList filters the card table for a weapon and sums
 * the weights of what is left, and Draw and DrawRandom then pick from that list by weight.
 * Eligibility also depends on the levels held by RogueManager, so the list has to be rebuilt after
 * a level changes. The last tests cover the slot layout, which is decided by a stored unlock flag
 * and the player's talents.
 */
#include <map>

#include "game/rules/RogueDeal.h"
#include "tests/rules/RulesFixture.h"

namespace {

using DealTest = RulesTest;

// Keeps the list's order, so the comparisons check order as well as content.
std::vector<int32_t> Ids(const RogueDeal& d) {
    std::vector<int32_t> ids;
    for (auto* r : d.m_RogueList) ids.push_back(r->Id);
    return ids;
}

TEST_F(DealTest, EligibleListFollowsWeaponWeightPreconditionsAndCap) {
    auto rifleOnly = Card(1);
    rifleOnly.WeaponTaype = {1};
    auto unweighted = Card(2, 0);
    auto needs34 = Card(3);
    needs34.Preconditions = {4, 5};
    // Cards 4 and 5 must both be owned, with levels that add up to at least 3.
    needs34.LevelLimit = 3;
    auto capped = Card(6, 10, 13, 0, 2);
    Rows({rifleOnly, unweighted, needs34, Card(4), Card(5), capped});

    RogueDeal d;
    d.BuildList(1);
    EXPECT_EQ(Ids(d), (std::vector<int32_t>{1, 4, 5, 6}));
    // Four cards of weight 10. Card 2 has weight 0 and card 3 lacks its preconditions, so neither
    // adds to the sum.
    EXPECT_EQ(d.m_AllWeights, 40);
    d.BuildList(2);
    EXPECT_EQ(Ids(d), (std::vector<int32_t>{4, 5, 6})) << "the rifle card is not offered with the shotgun";

    // Prerequisites owned but summing below LevelLimit keep card 3 out.
    RogueManager::AddRogueLevel(*RougueLikeTable::Find(4));
    RogueManager::AddRogueLevel(*RougueLikeTable::Find(5));
    d.BuildList(2);
    EXPECT_EQ(Ids(d), (std::vector<int32_t>{4, 5, 6}));
    // Card 4 at level 1 and card 5 at level 2 now reach the limit of 3; before this the sum was 2.
    RogueManager::AddRogueLevel(*RougueLikeTable::Find(5));
    d.BuildList(2);
    EXPECT_EQ(Ids(d), (std::vector<int32_t>{3, 4, 5, 6}));

    // A card at its LimitTime is never dealt again this run.
    RogueManager::AddRogueLevel(*RougueLikeTable::Find(6));
    RogueManager::AddRogueLevel(*RougueLikeTable::Find(6));
    d.BuildList(2);
    EXPECT_EQ(Ids(d), (std::vector<int32_t>{3, 4, 5}));
}

TEST_F(DealTest, OnePreconditionMissingIsEnoughToExclude) {
    auto needs = Card(3);
    needs.Preconditions = {1, 2};
    // A limit of 0 takes the level sum out of play, so only the missing card 2 can keep card 3
    // out.
    needs.LevelLimit = 0;
    Rows({Card(1), Card(2), needs});
    RogueManager::AddRogueLevel(*RougueLikeTable::Find(1));
    RogueDeal d;
    d.BuildList(1);
    EXPECT_EQ(Ids(d), (std::vector<int32_t>{1, 2}));
}

TEST_F(DealTest, DrawWalksTheRunningWeightSum) {
    Rows({Card(1, 3), Card(2, 5.9), Card(3, 2)});
    RogueDeal d;
    d.BuildList(1);
    ASSERT_EQ(d.m_AllWeights, 10) << "weights count by their integer part";
    // Weights 3, 5 and 2 give card 1 the values 0 to 2, card 2 the values 3 to 7 and card 3 the
    // values 8 and 9.
    const int32_t expected[] = {1, 1, 1, 2, 2, 2, 2, 2, 3, 3};
    for (int32_t r = 0; r < 10; ++r) {
        ASSERT_NE(d.Draw(r), nullptr) << r;
        EXPECT_EQ(d.Draw(r)->Id, expected[r]) << "r = " << r;
    }
    // Valid values run from 0 to the total minus 1, so the total itself already draws nothing.
    EXPECT_EQ(d.Draw(10), nullptr);
    EXPECT_EQ(d.Draw(-1), nullptr);
}

TEST_F(DealTest, SeededDealsRepeatAndFollowTheWeights) {
    Rows({Card(1, 3), Card(2, 5), Card(3, 2)});
    RogueDeal d;
    d.BuildList(1);
    auto run = [&] {
        // Reseeding on each run makes both sequences start from the same state, whichever of the
        // two calls is evaluated first.
        engine::Random::Seed(42);
        std::vector<int32_t> out;
        for (int i = 0; i < 20; ++i) out.push_back(d.DrawRandom()->Id);
        return out;
    };
    EXPECT_EQ(run(), run());

    std::map<int32_t, int> seen;
    engine::Random::Seed(3);
    // With 20000 draws the spread of a share is about 0.0035 at most, so 0.02 is a wide margin.
    const int n = 20000;
    for (int i = 0; i < n; ++i) seen[d.DrawRandom()->Id]++;
    EXPECT_NEAR(seen[1] / double(n), 0.3, 0.02);
    EXPECT_NEAR(seen[2] / double(n), 0.5, 0.02);
    EXPECT_NEAR(seen[3] / double(n), 0.2, 0.02);
}

TEST_F(DealTest, NothingEligibleDrawsNothingInsteadOfAnyRow) {
    auto sword = Card(1);
    sword.WeaponTaype = {6};
    Rows({sword, Card(2, 0)});
    RogueDeal d;
    d.BuildList(1);
    EXPECT_TRUE(d.m_RogueList.empty());
    EXPECT_EQ(d.m_AllWeights, 0);
    // With a total of 0 there is no valid value to draw, so callers must be ready for null.
    EXPECT_EQ(d.DrawRandom(), nullptr);
}

TEST_F(DealTest, SlotLayoutFollowsUnlockAndTalent) {
    std::vector<RougueLike> rows;
    // Cards 31 and 32 get weight 0, so they can appear only in a fixed slot and not in a random
    // deal.
    for (int32_t id = 1; id <= 32; ++id) rows.push_back(Card(id, id >= 31 ? 0 : 10));
    Rows(rows);
    struct Case {
        bool unlocked, talent;
        int32_t count, slot4, slot5;  // 0 = dealt at random
    };
    // The count is 3, plus one for the unlock and one for the talent. Slots that are not earned
    // show a fixed card instead, and slot 4 fills before slot 5.
    const Case cases[] = {
        {true, true, 5, 0, 0},
        {false, true, 4, 0, kRogueUnlockId},
        {true, false, 4, 0, kRogueLockedId},
        {false, false, 3, kRogueUnlockId, kRogueLockedId},
    };
    for (const auto& c : cases) {
        const RogueSlotLayout l = RogueDeal::Layout(c.unlocked, c.talent);
        SCOPED_TRACE(std::to_string(c.unlocked) + std::to_string(c.talent));
        EXPECT_EQ(l.showCount, c.count);
        // An empty fixed entry becomes 0 to match the table's mark for a random slot.
        EXPECT_EQ(l.fixed[0] ? l.fixed[0]->Id : 0, c.slot4);
        EXPECT_EQ(l.fixed[1] ? l.fixed[1]->Id : 0, c.slot5);
    }
}

TEST_F(DealTest, UnlockIsStoredUnderTheUnlockCardsNameAndTalentTwelveCounts) {
    std::vector<RougueLike> rows;
    for (int32_t id = 1; id <= 32; ++id) rows.push_back(Card(id, id >= 31 ? 0 : 10));
    // Index 30 holds card 31. The flag is stored under the card's name, so the test renames it to
    // see that the key follows the table.
    rows[30].Name = "rogue_extra_slot";
    Rows(rows);
    // The talent is recognised by its type, 12, and not by its id; the id 30 keeps the two apart.
    Talent fate;
    fate.Id = 30;
    fate.Type = 12;
    Talent atk;
    atk.Id = 3;
    atk.Type = 5;
    ASSERT_TRUE(TalentTable::SetRows({atk, fate}));

    EXPECT_FALSE(RogueDeal::IsSlotUnlocked());
    EXPECT_EQ(engine::KeyValueStore::Instance().GetString("rogue_extra_slot", "<none>"), "0")
        << "a missing flag reads and is stored as 0";
    RogueDeal::UnlockSlot();
    EXPECT_TRUE(RogueDeal::IsSlotUnlocked());

    EXPECT_FALSE(RogueDeal::HasRogueTalent());
    // Owning a talent of another type must not count.
    u->PlayerProperty().TalentIdList = {3};
    EXPECT_FALSE(RogueDeal::HasRogueTalent());
    u->PlayerProperty().TalentIdList = {3, 30};
    EXPECT_TRUE(RogueDeal::HasRogueTalent());
}

}  // namespace
