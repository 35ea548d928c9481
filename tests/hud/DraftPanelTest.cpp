/*
 * Plays the upgrade draft on the shipped panels: opening it deals the cards and pauses the run,
 * pressing a card raises that upgrade and brings up the offer to double it, and closing the offer
 * lets the run go on. The tests press buttons by path and check the labels, the levels held in
 * RogueManager and the fixture's playing and adRequests. The adPays switch decides whether a video
 * pays out. Where a test needs a certain card, it shows that row in a slot itself, because the
 * deal is random.
 */
#include "engine/ui/Text.h"
#include "game/rules/RogueDeal.h"
#include "tests/hud/HudFixture.h"

namespace {

class DraftTest : public HudTest {
protected:
    // Shows the draft and returns the panel registered in the fixture's SetUp. A second call deals
    // again on that same panel.
    RoguelikePanel* Open() {
        HudCore::Show(HudTag::RoguelikePanel, HudOpenType::AddOpen);
        return Panel<RoguelikePanel>(HudTag::RoguelikePanel);
    }
    std::string CardText(RoguelikePanel* p, int slot, const char* part) {
        auto* o = p->gameObject()->FindChild("Content/Item" + std::to_string(slot) + "/" + part);
        return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text() : "<none>";
    }
    std::string Label(HudBase* p, const std::string& path) {
        auto* o = p->gameObject()->FindChild(path);
        return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text() : "<none>";
    }
};

TEST_F(DraftTest, OpeningDealsThreeCardsThenTheUnlockAndLockedCardsAndPauses) {
    RoguelikePanel* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->NotInit()) << "the shipped template builds";
    // The first three slots are random, so they are checked against the rule for eligible cards
    // and not against fixed ids. Slots 3 and 4 hold known cards.
    for (int slot = 0; slot < 3; ++slot) {
        const RougueLike* row = p->Dealt(slot);
        ASSERT_NE(row, nullptr) << slot;
        EXPECT_TRUE(RogueDeal::IsEligible(*row, 1)) << row->Id;
        EXPECT_EQ(CardText(p, slot, "Title"), LocalizeCore::Get(row->LanguageID1));
        EXPECT_EQ(CardText(p, slot, "Describe").find("t_"), std::string::npos);
    }
    ASSERT_NE(p->Dealt(3), nullptr);
    EXPECT_EQ(p->Dealt(3)->Id, kRogueUnlockId);
    ASSERT_NE(p->Dealt(4), nullptr);
    EXPECT_EQ(p->Dealt(4)->Id, kRogueLockedId);
    EXPECT_FALSE(playing);
    EXPECT_TRUE(RogueManager::m_IsShow);
    // Text 403 stands on the button while no free re-deals are left. Once a video has granted
    // some, it changes to text 402 with the count.
    EXPECT_EQ(Label(p, "AdBtn/RefreshCount"), LocalizeCore::Get(403));
}

TEST_F(DraftTest, ACardsDescriptionCarriesItsAmountAndKeepsItsWords) {
    RoguelikePanel* p = Open();
    RoguelikeItem& slot = p->m_RoguelikeItemList[0];
    slot.Show(RougueLikeTable::Find(14));  // "... close by for d per stack"
    const std::string text = CardText(p, 0, "Describe");
    EXPECT_NE(text.find("for 40 per stack"), std::string::npos) << text;
    EXPECT_NE(text.find("Slain"), std::string::npos) << text;
    EXPECT_NE(text.find("close"), std::string::npos) << text;
}

// The upgrade counts at the moment of the press, before the offer is answered. The run stays
// paused until the offer closes, and closing it takes the draft away as well.
TEST_F(DraftTest, PickingRaisesTheUpgradeAndOffersTheDoubleAndClosingBothResumes) {
    RoguelikePanel* p = Open();
    const RougueLike* row = p->Dealt(0);
    ASSERT_NE(row, nullptr);
    Press(p, "Content/Item0");
    EXPECT_EQ(RogueManager::GetRogueCount(row->Id), 1);
    EXPECT_TRUE(Shown(HudTag::DoubleRogueItemPanel));
    EXPECT_TRUE(Shown(HudTag::RoguelikePanel)) << "the draft stays behind the offer";
    EXPECT_FALSE(playing);

    auto* dbl = Panel<DoubleRogueItemPanel>(HudTag::DoubleRogueItemPanel);
    EXPECT_EQ(Label(dbl, "frame/RogueName"), LocalizeCore::Get(row->LanguageID1));
    Press(dbl, "frame/btnClose");
    EXPECT_FALSE(Shown(HudTag::DoubleRogueItemPanel));
    EXPECT_FALSE(Shown(HudTag::RoguelikePanel));
    EXPECT_TRUE(playing);
    EXPECT_FALSE(RogueManager::m_IsShow);
    EXPECT_EQ(RogueManager::GetRogueCount(row->Id), 1) << "declining keeps one level";
}

// Card 1 has room below its cap, so the press gives level 1 and the video level 2. Card 5 is full
// after the press, so its level must stay at 1.
TEST_F(DraftTest, TheVideoDoublesThePickOnceAndNeverPastItsCap) {
    RoguelikePanel* p = Open();
    p->m_RoguelikeItemList[0].Show(RougueLikeTable::Find(1));  // cap 99
    Press(p, "Content/Item0");
    auto* dbl = Panel<DoubleRogueItemPanel>(HudTag::DoubleRogueItemPanel);
    Press(dbl, "frame/btnWatchAD");
    EXPECT_EQ(RogueManager::GetRogueCount(1), 2);
    EXPECT_FALSE(Shown(HudTag::RoguelikePanel));
    EXPECT_TRUE(playing);

    // Card 5 stops at one level: the double is not offered at all.
    p = Open();
    p->m_RoguelikeItemList[0].Show(RougueLikeTable::Find(5));
    Press(p, "Content/Item0");
    EXPECT_EQ(RogueManager::GetRogueCount(5), 1);
    ASSERT_NE(dbl->Find("btnWatchAD"), nullptr);
    EXPECT_FALSE(dbl->Find("btnWatchAD")->activeSelf());
    // The button is hidden, so the handler is called directly: the cap has to hold there too, not
    // just in what the panel shows.
    dbl->OnWatchAD();
    EXPECT_EQ(RogueManager::GetRogueCount(5), 1);
}

TEST_F(DraftTest, AFailedVideoLeavesThePickAtOneLevelAndTheOfferOpen) {
    RoguelikePanel* p = Open();
    p->m_RoguelikeItemList[0].Show(RougueLikeTable::Find(1));
    Press(p, "Content/Item0");
    // The fake service still counts the request but does not call the payout, so the level stays
    // at the 1 that the press gave.
    adPays = false;
    Press(Panel<DoubleRogueItemPanel>(HudTag::DoubleRogueItemPanel), "frame/btnWatchAD");
    EXPECT_EQ(adRequests, 1);
    EXPECT_EQ(RogueManager::GetRogueCount(1), 1);
    EXPECT_TRUE(Shown(HudTag::DoubleRogueItemPanel));
}

TEST_F(DraftTest, TheLockedCardDoesNothing) {
    RoguelikePanel* p = Open();
    Press(p, "Content/Item4");
    EXPECT_TRUE(RogueManager::m_RogueIdList.empty());
    EXPECT_FALSE(Shown(HudTag::DoubleRogueItemPanel));
    EXPECT_EQ(adRequests, 0);
    EXPECT_TRUE(Shown(HudTag::RoguelikePanel));
}

TEST_F(DraftTest, ReDealVideoGrantsFiveReDealsWithoutDealing) {
    RoguelikePanel* p = Open();
    // Keeps the dealt rows by address, so the loop below notices a slot that was dealt again.
    const RougueLike* before[3] = {p->Dealt(0), p->Dealt(1), p->Dealt(2)};
    Press(p, "AdBtn");
    EXPECT_EQ(adRequests, 1);
    EXPECT_EQ(RoguelikePanel::m_AdCount, 5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p->Dealt(i), before[i]) << "no deal at the payout";
    EXPECT_EQ(Label(p, "AdBtn/RefreshCount"), LocalizeCore::Get(402) + "(5/5)");
    ASSERT_NE(p->Find("AdSprite"), nullptr);
    EXPECT_FALSE(p->Find("AdSprite")->activeSelf());

    // The second press spends one of the five granted re-deals: the count goes from 5 to 4, and
    // adRequests stays at 1.
    Press(p, "AdBtn");
    EXPECT_EQ(adRequests, 1) << "a free re-deal needs no video";
    EXPECT_EQ(RoguelikePanel::m_AdCount, 4);
    EXPECT_EQ(Label(p, "AdBtn/RefreshCount"), LocalizeCore::Get(402) + "(4/5)");
}

// Tries the unlock first with a video that does not pay, which must change nothing, then with one
// that does. The slot then holds an ordinary card, while the locked card in slot 4 stays.
TEST_F(DraftTest, TheUnlockVideoOpensAFourthRandomSlotForGood) {
    RoguelikePanel* p = Open();
    adPays = false;
    Press(p, "Content/Item3");
    EXPECT_FALSE(RogueDeal::IsSlotUnlocked());
    EXPECT_EQ(p->Dealt(3)->Id, kRogueUnlockId);

    adPays = true;
    Press(p, "Content/Item3");
    EXPECT_TRUE(RogueDeal::IsSlotUnlocked());
    ASSERT_NE(p->Dealt(3), nullptr);
    EXPECT_NE(p->Dealt(3)->Id, kRogueUnlockId);
    EXPECT_EQ(p->Dealt(4)->Id, kRogueLockedId);
    EXPECT_TRUE(RogueManager::m_RogueIdList.empty()) << "the unlock is not a pick";

    // Later drafts keep it.
    HudCore::CloseHud(HudTag::RoguelikePanel);
    p = Open();
    EXPECT_NE(p->Dealt(3)->Id, kRogueUnlockId);
}

TEST_F(DraftTest, ADraftWithNothingToOfferGivesTheRunBack) {
    // Every card needs card 1 first: nothing is eligible at the start.
    std::vector<RougueLike> rows(RougueLikeTable::list.begin(), RougueLikeTable::list.end());
    for (auto& r : rows)
        if (r.Id != kRogueUnlockId && r.Id != kRogueLockedId) r.Preconditions = {99};
    ASSERT_TRUE(RougueLikeTable::SetRows(rows));
    Open();
    // The draft has to close itself here. If it stayed up, the run would be paused behind a panel
    // without a card to pick.
    EXPECT_FALSE(Shown(HudTag::RoguelikePanel));
    EXPECT_TRUE(playing);
    EXPECT_FALSE(RogueManager::m_IsShow);
}

// Picks 3, 1 and 3 again give two rows, in the order of the first pick: card 3 at level 2, then
// card 1 at level 1.
TEST_F(DraftTest, OwnedListShowsThisRunsPicksWithLevelsAndTheirDetails) {
    RogueManager::TakeRogue(*RougueLikeTable::Find(3));
    RogueManager::TakeRogue(*RougueLikeTable::Find(1));
    RogueManager::TakeRogue(*RougueLikeTable::Find(3));
    HudCore::Show(HudTag::UseRoguelikePanel, HudOpenType::AddOpen);
    auto* list = Panel<UseRoguelikePanel>(HudTag::UseRoguelikePanel);
    ASSERT_EQ(list->ShownRows(), 2);
    const std::string base = "frame/Scroll View/Content/";
    EXPECT_EQ(Label(list, base + "Item0/Name"), LocalizeCore::Get(RougueLikeTable::Find(3)->LanguageID1));
    EXPECT_EQ(Label(list, base + "Item0/Level"), "Lv.2");
    EXPECT_EQ(Label(list, base + "Item1/Level"), "Lv.1");

    Press(list, base + "Item0");
    EXPECT_EQ(UseRoguelikeItem::m_ClickId, 0);
    EXPECT_EQ(Label(list, "Detail/DetailText"), "Critical chance +5%");
    // Pressing the open row again closes its details, and -1 marks that no row is selected.
    Press(list, base + "Item0");
    EXPECT_EQ(UseRoguelikeItem::m_ClickId, -1);
    EXPECT_FALSE(list->gameObject()->FindChild("Detail")->activeSelf());

    // A new run starts with an empty list; surplus rows hide.
    RogueManager::ClearRogue();
    RogueManager::TakeRogue(*RougueLikeTable::Find(2));
    HudCore::Show(HudTag::UseRoguelikePanel, HudOpenType::AddOpen);
    EXPECT_EQ(list->ShownRows(), 1);
}

}  // namespace
