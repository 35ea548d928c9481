/*
 * Exercises the reward queue and the panel that shows it. An entry is a sprite name and a text
 * held at the same index of two lists, and index 0 is the one on screen. Confirming removes that
 * entry and shows the next, until an empty queue closes the panel.
 */
#include "ChestFixture.h"

namespace {
class RewardQueue : public ChestTest {};
}  // namespace

TEST_F(RewardQueue, EntriesShowOneAfterAnotherAndTheLastConfirmClosesForGood) {
    RewardCore::RewardEnQueue("icon_gold", "+100");
    RewardCore::RewardEnQueue("weapon_shotgun", "Shotgun");
    RewardCore::RewardEnQueue("gene_gold", "Gene slot");
    HudCore::Show(HudTag::RewardPanel, HudOpenType::AddOpen);
    auto* p = HudCore::Get<RewardPanel>(HudTag::RewardPanel);
    ASSERT_NE(p, nullptr);
    for (const char* want : {"+100", "Shotgun", "Gene slot"}) {
        ASSERT_TRUE(p->isShow) << want;
        EXPECT_EQ(p->Find<engine::Text>("txtReward")->text(), want);
        // The click moves the same panel on to the next text, so p stays in use for the whole
        // loop.
        Click(*p, "btnConfirm");
    }
    EXPECT_FALSE(p->isShow);
    EXPECT_TRUE(RewardCore::Empty());
}

TEST_F(RewardQueue, HeadInsertGoesFirstAndRemovingFromEmptyIsHarmless) {
    RewardCore::RemoveDeQueue();
    RewardCore::RewardEnQueue("a", "second");
    RewardCore::InsertQueueHead("b", "first");
    ASSERT_EQ(RewardCore::m_RewardDes.size(), 2u);
    EXPECT_EQ(RewardCore::m_RewardDes[0], "first");
    EXPECT_EQ(RewardCore::m_SprReward[0], "b");
    RewardCore::RemoveDeQueue();
    EXPECT_EQ(RewardCore::m_RewardDes[0], "second");
    // Both lists must shrink together, or a text would be shown with another entry's sprite.
    EXPECT_EQ(RewardCore::m_SprReward.size(), RewardCore::m_RewardDes.size());
}

TEST_F(RewardQueue, OpeningWithNothingQueuedShowsNothing) {
    HudCore::Show(HudTag::RewardPanel, HudOpenType::AddOpen);
    EXPECT_FALSE(Shown(HudTag::RewardPanel));
}

TEST_F(RewardQueue, OnlyAConfirmTakesAnEntryOff) {
    RewardCore::RewardEnQueue("icon_gold", "+100");
    HudCore::Show(HudTag::RewardPanel, HudOpenType::AddOpen);
    HudCore::CloseHud(HudTag::RewardPanel);  // closed by a screen change
    // Closing without a confirm keeps the entry, so the reward is shown again at the next opening.
    EXPECT_EQ(RewardCore::m_RewardDes.size(), 1u);
    HudCore::Show(HudTag::RewardPanel, HudOpenType::AddOpen);
    EXPECT_TRUE(Shown(HudTag::RewardPanel));
}
