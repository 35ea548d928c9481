// The destiny and extra-reinforcement offers on their shipped templates:
// what each button grants, that a video pays once, and that the run goes on.
#include "game/combat/PlayerCtrl.h"
#include "game/rules/RogueManager.h"
#include "game/ui/DestinyPanel.h"
#include "game/ui/ExtraReinforcePanel.h"
#include "tests/runend/RunEndFixture.h"

namespace {

// Puts the real destiny and reinforcement panels in the HUD and gives the player fixed stats, so
// that each boost shows up as a known number.
class UpgradeOffersTest : public RunEndTest {
protected:
    void SetUp() override {
        // The base goes first, because the lines below use the player and the HUD it prepares.
        RunEndTest::SetUp();
        HudCore::Register(HudTag::DestinyPanel, std::make_unique<DestinyPanel>());
        HudCore::Register(HudTag::ExtraReinforcePanel, std::make_unique<ExtraReinforcePanel>());
        // The owned upgrades are static lists that outlive a test, so they are emptied on the way
        // in and on the way out.
        RogueManager::ClearRogue();
        u->SetBaseHp(500);
        // Below the base health of 500, so a health boost that also heals can be told from one
        // that only raises the maximum.
        u->SetCurrentHp(320);
        u->SetBaseAtk(83);
        u->SetBaseCrit(0.05f);
    }
    void TearDown() override {
        RogueManager::ClearRogue();
        PlayerCtrl::isChosen = 0;
        RunEndTest::TearDown();
    }
    // Ids and levels are parallel lists, so both must grow together for entry i to describe one
    // upgrade.
    static void Own(int32_t id, int32_t level) {
        RogueManager::m_RogueIdList.push_back(id);
        RogueManager::m_RogueLevelList.push_back(level);
    }
};

TEST_F(UpgradeOffersTest, EachBlessingGrantsItsBoostForAPaidVideoAndTheRunGoesOn) {
    struct Case {
        const char* button;
        float hp, current;
        int64_t atk;
        float crit;
    };
    // Health rises by 100 and is also filled, from 320 to 600. Attack goes from 83 to 99 and crit
    // from 0.05 to 0.25. btnWatchAD grants all three, and each single button must leave the other
    // stats alone.
    const Case cases[] = {{"btnGetHpBuff", 600, 600, 83, 0.05f},
                          {"btnGetAtkBuff", 500, 320, 99, 0.05f},
                          {"btnGetCritBuff", 500, 320, 83, 0.25f},
                          {"btnWatchAD", 600, 600, 99, 0.25f}};
    for (const Case& c : cases) {
        // Called by hand so that every case starts from the same stats. The framework also runs
        // SetUp before the loop and TearDown after it, so both have to bear being run several
        // times in a row.
        SetUp();
        adRequests = 0;
        auto* p = Open<DestinyPanel>(HudTag::DestinyPanel);
        ASSERT_TRUE(p && !p->NotInit());
        EXPECT_FALSE(playing);
        EXPECT_FALSE(p->Find("imgVideoIcon")->activeSelf());
        Press(p, c.button);
        EXPECT_EQ(adRequests, 1) << c.button;
        EXPECT_EQ(u->BaseHp(), c.hp) << c.button;
        EXPECT_EQ(u->CurrentHp(), c.current) << c.button;
        EXPECT_EQ(u->BaseAtk(), c.atk) << c.button;
        EXPECT_FLOAT_EQ(u->BaseCrit(), c.crit) << c.button;
        EXPECT_FALSE(Shown(HudTag::DestinyPanel)) << c.button;
        EXPECT_TRUE(playing) << c.button;
        TearDown();
    }
}

TEST_F(UpgradeOffersTest, ADeclinedVideoGrantsNothingAndKeepsTheOfferOpen) {
    adPays = false;
    auto* p = Open<DestinyPanel>(HudTag::DestinyPanel);
    Press(p, "btnGetHpBuff");
    EXPECT_EQ(u->BaseHp(), 500);
    EXPECT_TRUE(Shown(HudTag::DestinyPanel));
    EXPECT_FALSE(playing);
    // Closing is the way on after a declined video: it grants nothing and lets the run continue.
    Press(p, "btnClose");
    EXPECT_EQ(u->BaseHp(), 500);
    EXPECT_TRUE(playing);
}

TEST_F(UpgradeOffersTest, APresetChoiceMakesOneVideoGrantAllThreeAndAVideoPaysOnce) {
    // The choice is preset from the first opening, so the toggle is already on.
    PlayerCtrl::isChosen = 1;
    payTwice = true;
    auto* p = Open<DestinyPanel>(HudTag::DestinyPanel);
    ASSERT_TRUE(p->ToggleOn());
    // Only the crit button is pressed, yet with the toggle on the single video pays for health and
    // attack as well.
    Press(p, "btnGetCritBuff");
    EXPECT_EQ(adRequests, 1);
    EXPECT_EQ(u->BaseHp(), 600);
    EXPECT_EQ(u->BaseAtk(), 99);
    EXPECT_FLOAT_EQ(u->BaseCrit(), 0.25f);  // once, though the video reported twice
}

TEST_F(UpgradeOffersTest, ContinueWithoutThePresetChoiceJustCloses) {
    auto* p = Open<DestinyPanel>(HudTag::DestinyPanel);
    // With the toggle off, continue asks for no video and grants nothing.
    Press(p, "btnContinue");
    EXPECT_EQ(adRequests, 0);
    EXPECT_EQ(u->BaseHp(), 500);
    EXPECT_FALSE(Shown(HudTag::DestinyPanel));
    EXPECT_TRUE(playing);
}

TEST_F(UpgradeOffersTest, WithNoUpgradesOwnedReinforcementClosesAtOnce) {
    // The panel closes itself while opening, so its pointer is not kept. It must also let go of
    // the run, or the game would stay stopped with nothing on screen.
    Open<ExtraReinforcePanel>(HudTag::ExtraReinforcePanel);
    EXPECT_FALSE(Shown(HudTag::ExtraReinforcePanel));
    EXPECT_TRUE(playing);
    // Owned, but every one at its cap: nothing to raise either.
    Own(5, RougueLikeTable::Find(5)->LimitTime);
    // LimitTime is the highest level an upgrade can reach, so owning it at that level leaves no
    // candidate.
    Open<ExtraReinforcePanel>(HudTag::ExtraReinforcePanel);
    EXPECT_FALSE(Shown(HudTag::ExtraReinforcePanel));
    EXPECT_TRUE(playing);
}

TEST_F(UpgradeOffersTest, AFreeCardRaisesThatUpgradeByOneWithoutAVideo) {
    Own(2, 1);
    Own(3, 1);
    Own(5, 1);  // at its cap of 1: never offered
    auto* p = Open<ExtraReinforcePanel>(HudTag::ExtraReinforcePanel);
    ASSERT_TRUE(p && Shown(HudTag::ExtraReinforcePanel));
    EXPECT_FALSE(playing);
    ASSERT_EQ(p->m_RougueLikes.size(), 2u);
    // Two candidates for two cards, so the cards must differ. They repeat only when there is a
    // single candidate.
    EXPECT_NE(p->m_RougueLikes[0], p->m_RougueLikes[1]);
    for (const RougueLike* r : p->m_RougueLikes) EXPECT_NE(r->Id, 5);
    // Which upgrade lands on which card is not fixed, so the ids are read from the panel, before
    // the press closes it.
    const int32_t first = p->m_RougueLikes[0]->Id, second = p->m_RougueLikes[1]->Id;
    EXPECT_EQ(p->m_TxtRogueItemName[0]->text(), LocalizeCore::Get(RougueLikeTable::Find(first)->LanguageID1));
    Press(p, "item0");
    EXPECT_EQ(adRequests, 0);
    // Only the chosen card's upgrade goes from 1 to 2; the other stays at 1.
    EXPECT_EQ(RogueManager::GetRogueCount(first), 2);
    EXPECT_EQ(RogueManager::GetRogueCount(second), 1);
    EXPECT_FALSE(Shown(HudTag::ExtraReinforcePanel));
    EXPECT_TRUE(playing);
}

TEST_F(UpgradeOffersTest, WithOneCandidateBothCardsShowItAndTheVideoRaisesItTwice) {
    Own(2, 1);
    payTwice = true;
    auto* p = Open<ExtraReinforcePanel>(HudTag::ExtraReinforcePanel);
    ASSERT_EQ(p->m_RougueLikes.size(), 2u);
    EXPECT_EQ(p->m_RougueLikes[0], p->m_RougueLikes[1]);
    Press(p, "btnWatchAD");
    EXPECT_EQ(adRequests, 1);
    // The video raises the upgrade on each card by one. Both cards hold upgrade 2, so it goes 1 +
    // 1 + 1 = 3. Paying on both reports would make it 5.
    EXPECT_EQ(RogueManager::GetRogueCount(2), 3);
    EXPECT_FALSE(Shown(HudTag::ExtraReinforcePanel));
    EXPECT_TRUE(playing);
}

}  // namespace
