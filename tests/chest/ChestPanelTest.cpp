/*
 * Opens the chest panel through the fixture's OpenWith, moves the clock with Run and presses
 * buttons with Click, then reads widget states and the profile. The opening plays as timed steps
 * that end with the buttons, and the later tests start from there to check the payout. Gold and
 * diamonds are compared with values saved just before the click, so the starting balance does not
 * matter.
 */
#include "ChestFixture.h"

namespace {
class ChestOpening : public ChestTest {};
}  // namespace

TEST_F(ChestOpening, TwoGoldPacksAndOneDiamondPackShowTwoTotalsGoldFirst) {
    // The lists are pack kinds, pack amounts, total kinds and total amounts. The gold total joins
    // two packs, 20 + 50 = 70, and the single diamond pack gives 2.
    ChestPanel* p = OpenWith({1, 4, 2}, {20, 2, 50}, {1, 2}, {70, 2});
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(ActiveSelf(*p, "Total0"));
    EXPECT_TRUE(ActiveSelf(*p, "Total1"));
    EXPECT_EQ(p->Find<engine::Image>("imgTotal0")->spriteName(), "img_2nd_coin1");
    EXPECT_EQ(p->Find<engine::Image>("imgTotal1")->spriteName(), "img_2nd_coin2");
    EXPECT_EQ(p->Find<engine::Text>("txtTotal0")->text(), "70");
    EXPECT_EQ(p->Find<engine::Text>("txtTotal1")->text(), "2");
    // Grade 2 lights the first two glows, three packs light three axes.
    EXPECT_TRUE(Active(*p, "jinbi"));
    EXPECT_TRUE(Active(*p, "2ji_lizi"));
    EXPECT_FALSE(Active(*p, "liuguang"));
    EXPECT_TRUE(Active(*p, "zhou_green"));
    EXPECT_FALSE(Active(*p, "zhou_yellow"));
}

TEST_F(ChestOpening, StepsRunOnTheirOwnAndButtonsComeLast) {
    ChestPanel* p = OpenWith({1, 4}, {20, 2}, {1, 2}, {20, 2});
    EXPECT_TRUE(Active(*p, "btnSkipAni"));
    EXPECT_FALSE(Active(*p, "btns"));
    // The checks bracket each step: the packs appear between 6.4 s and 6.6 s, the buttons between
    // 6.6 s and 7.1 s. Other tests run 7.2 s to be past both.
    Run(6.4f);
    EXPECT_FALSE(Active(*p, "ChestItemPar"));
    Run(0.2f);
    EXPECT_TRUE(Active(*p, "ChestItemPar"));
    EXPECT_FALSE(Active(*p, "btns"));
    Run(0.5f);
    EXPECT_TRUE(Active(*p, "btns"));
    EXPECT_TRUE(Active(*p, "ChestInfo"));
    EXPECT_TRUE(Active(*p, "imgItem1"));
    EXPECT_EQ(p->Find<engine::Text>("txtItem1")->text(), "2");
}

TEST_F(ChestOpening, SkippingJumpsToThePacksAndTheButtonsStillWaitHalfASecond) {
    ChestPanel* p = OpenWith({1}, {20}, {1}, {20});
    Run(0.2f);
    Click(*p, "btnSkipAni");  // 0.6 s pass inside
    EXPECT_TRUE(Active(*p, "btns"));
    EXPECT_FALSE(Active(*p, "btnSkipAni"));
    // The step-1 timer was cancelled: nothing happens twice.
    Run(7);
    // Running 7 s covers the full unskipped sequence, so a timer left alive would have changed the
    // step by now.
    EXPECT_EQ(p->m_Step, 3);
}

TEST_F(ChestOpening, TakingPaysOnceAndCloses) {
    ChestPanel* p = OpenWith({1, 4}, {20, 2}, {1, 2}, {20, 2});
    Run(7.2f);
    const uint64_t gold = profile->Gold(), dia = profile->Diamond();
    Click(*p, "btnGetReward");
    EXPECT_EQ(profile->Gold(), gold + 20);
    EXPECT_EQ(profile->Diamond(), dia + 2);
    EXPECT_FALSE(p->isShow);
    p->GetReward();  // a late second call pays nothing
    EXPECT_EQ(profile->Gold(), gold + 20);
}

TEST_F(ChestOpening, VideoDoublesEveryTotalAndPaysOnceHoweverItIsReported) {
    ChestPanel* p = OpenWith({1, 4, 2}, {20, 2, 50}, {1, 2}, {70, 2});
    Run(7.2f);
    const uint64_t gold = profile->Gold(), dia = profile->Diamond();
    Click(*p, "btnWatchAD");
    ASSERT_EQ(videos, 1);
    EXPECT_EQ(profile->Gold(), gold);  // nothing before the video pays
    // lastPay is the callback kept from the video request, and calling it reports the reward. Each
    // total doubles: 70 to 140 gold, 2 to 4 diamonds.
    lastPay();
    EXPECT_EQ(profile->Gold(), gold + 140);
    EXPECT_EQ(profile->Diamond(), dia + 4);
    EXPECT_EQ(p->Find<engine::Text>("txtTotal0")->text(), "140");
    EXPECT_FALSE(p->Find<engine::Button>("btnGetReward")->interactable());
    // Before the panel closes, neither a second report nor the other
    // button pays again.
    lastPay();
    p->OnClickGet();
    EXPECT_EQ(profile->Gold(), gold + 140);
    // The panel stays up for a moment after the payout to show the doubled totals, so it is only
    // expected closed after this wait.
    Run(0.6f);
    EXPECT_FALSE(p->isShow);
    lastPay();
    EXPECT_EQ(profile->Gold(), gold + 140);
}

TEST_F(ChestOpening, VideoWithoutRewardLeavesTheSinglePayout) {
    ChestPanel* p = OpenWith({1}, {20}, {1}, {20});
    Run(7.2f);
    const uint64_t gold = profile->Gold();
    Click(*p, "btnWatchAD");
    // Dropping the callback without calling it leaves the panel open and its take button still
    // good for the plain 20.
    lastPay = nullptr;  // the video ended without a reward
    EXPECT_TRUE(p->isShow);
    Click(*p, "btnGetReward");
    EXPECT_EQ(profile->Gold(), gold + 20);
}

TEST_F(ChestOpening, TickedWatchVideoToggleTurnsTakeIntoAVideo) {
    // With 2, the first opening pays directly and closes, while the second sends the same button
    // to a video.
    PlayerCtrl::isChosen = 2;  // every second opening comes ticked
    for (int opening = 1; opening <= 2; ++opening) {
        ChestPanel* p = OpenWith({1}, {20}, {1}, {20});
        Run(7.2f);
        const int before = videos;
        Click(*p, "btnGetReward");
        if (opening == 1) {
            EXPECT_EQ(videos, before);
            EXPECT_FALSE(p->isShow);
        } else {
            EXPECT_EQ(videos, before + 1);
            EXPECT_TRUE(p->isShow);
            // No reward was reported for this video, so the panel is still open and has to be
            // closed by hand.
            HudCore::CloseHud(HudTag::ChestPanel);
        }
    }
}
