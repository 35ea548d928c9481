#include "MetaFixture.h"

// Shipped Daily rows: 1 gold 1000 (+1000 gold), 2 diamonds 30 (+30), 3 gene
// slot 7 (+1500 gold), 4 weapon 8 (+30 diamonds), 5 gold 3000 (+3000),
// 6 gene slot 8 (+50 diamonds), 7 weapon 7 (+100 diamonds).

TEST_F(MetaTest, ConsecutiveDaysCollectOneStepADay) {
    EXPECT_FALSE(SignInCore::IsTodaySignIn());
    CollectPlain();
    EXPECT_EQ(Days(), 1);
    EXPECT_EQ(u->Gold(), 1000u);
    EXPECT_TRUE(SignInCore::IsTodaySignIn());
    // A second tap and a late second answer to the first notice pay nothing.
    CollectPlain();
    if (NoticeCore::actRight) NoticeCore::actRight();
    EXPECT_EQ(Days(), 1);
    EXPECT_EQ(u->Gold(), 1000u);
    NextDay();
    EXPECT_FALSE(SignInCore::IsTodaySignIn());
    CollectPlain();
    EXPECT_EQ(Days(), 2);
    EXPECT_EQ(u->Diamond(), 30u);
}

// The claim is tied to the date and not to 24 hours passing: the step is collected at 23:00, and
// 61 minutes later the next one is open.
TEST_F(MetaTest, OneClaimPerCalendarDayEvenAcrossMidnightMinutes) {
    SetToday(2026, 3, 2, 23);
    CollectPlain();
    m_now = m_now.AddSeconds(59 * 60);  // 23:59 the same day
    EXPECT_TRUE(SignInCore::IsTodaySignIn());
    m_now = m_now.AddSeconds(2 * 60);  // 00:01 the next day
    EXPECT_FALSE(SignInCore::IsTodaySignIn());
}

TEST_F(MetaTest, ASkippedDayCostsNothing) {
    CollectPlain();  // Monday: step 1
    NextDay();
    CollectPlain();  // Tuesday: step 2
    NextDay(2);      // back on Thursday
    CollectPlain();
    // Three collections make step 3. The missed Wednesday neither resets the count to 1 nor uses
    // up a step.
    EXPECT_EQ(Days(), 3);
    EXPECT_TRUE(u->PlayerProperty().TalentQualiList[6]) << "step 3 opens gene slot 7";
}

TEST_F(MetaTest, TheSeventhStepFinishesTheCalendarForGood) {
    for (int day = 0; day < 7; ++day) {
        CollectPlain();
        NextDay();
    }
    EXPECT_EQ(Days(), 7);
    const auto& owned = u->PlayerWeapon().WeaponIdList;
    EXPECT_NE(std::find(owned.begin(), owned.end(), 7), owned.end()) << "day 7 gives weapon 7";
    EXPECT_NE(std::find(owned.begin(), owned.end(), 8), owned.end()) << "day 4 gives weapon 8";
    EXPECT_TRUE(u->PlayerProperty().TalentQualiList[7]) << "step 6 opens gene slot 8";
    // The plain gold of the seven steps, 1000 from step 1 and 3000 from step 5; the tap below must
    // not add to it.
    const uint64_t gold = u->Gold();
    NextDay(3);
    EXPECT_TRUE(SignInCore::IsSignInRewardEnd());
    // True means that there is nothing to collect now, which covers both a step already taken
    // today and a finished calendar.
    EXPECT_TRUE(SignInCore::IsTodaySignIn()) << "a finished calendar never opens again";
    CollectPlain();
    EXPECT_EQ(Days(), 7);
    EXPECT_EQ(u->Gold(), gold);
}

TEST_F(MetaTest, ADateSetBackNeitherPaysAgainNorLocksTheCalendar) {
    // The turned-back day is saved as the last collection.
    SetToday(2026, 3, 10);
    CollectPlain();
    SetToday(2026, 3, 9);  // the player turns the clock back
    EXPECT_TRUE(SignInCore::IsTodaySignIn());
    // Pays nothing, but the 9th now stands as the last collection. That is why the 10th counts as
    // a new day afterwards and opens step 2; had the 10th stayed saved, it would still look
    // collected.
    CollectPlain();
    EXPECT_EQ(Days(), 1) << "no second step on the turned-back day";
    SetToday(2026, 3, 10);
    EXPECT_FALSE(SignInCore::IsTodaySignIn()) << "the next calendar day opens as usual";
    CollectPlain();
    EXPECT_EQ(Days(), 2);
    EXPECT_EQ(Stored()["SignInData"]["SignInDays"], 2);
}

TEST_F(MetaTest, AGeneSlotAlreadyOpenGivesNothingButTheStepCounts) {
    // Index 6 is gene slot 7, the reward of step 3, so steps 1 and 2 have to be collected first.
    u->PlayerProperty().TalentQualiList[6] = true;  // a gift code opened it
    CollectPlain();
    NextDay();
    CollectPlain();
    NextDay();
    // Steps 1 and 2 left their own pop-up entries; without clearing them the check for an empty
    // list would say nothing about step 3.
    RewardCore::Clear();
    CollectPlain();
    EXPECT_EQ(Days(), 3);
    EXPECT_TRUE(RewardCore::Empty()) << "no pop-up for a slot already open";
}

TEST_F(MetaTest, TheDebugDayShiftOpensTheNextStepToday) {
    CollectPlain();
    // Only the shift changes here; the test's clock stays on the same day.
    SignInCore::testOffsetDay = 1;
    EXPECT_FALSE(SignInCore::IsTodaySignIn());
    CollectPlain();
    EXPECT_EQ(Days(), 2);
}

namespace {
// A global counter, because the listener is a plain function and cannot reach the fixture. The
// test sets it to 0 before it listens.
int g_badgeRedraws = 0;
void CountRedraw() { ++g_badgeRedraws; }
}  // namespace

TEST_F(MetaTest, CollectingSavesAndTellsTheMenu) {
    g_badgeRedraws = 0;
    Msger::AddListener(GMsg::RefreshSignSymbol, &CountRedraw);
    CollectPlain();
    EXPECT_EQ(g_badgeRedraws, 1);
    EXPECT_EQ(Stored()["SignInData"]["SignInDays"], 1) << "the collection is saved";
    EXPECT_EQ(Stored()["Gold"], 1000);
}

// ---------------------------------------------------------------- video bonus

namespace {
struct VideoCase {
    const char* mode;
    bool pays;
};
class SignInVideo : public MetaTest, public ::testing::WithParamInterface<VideoCase> {};
}  // namespace

TEST_P(SignInVideo, TheBonusIsPaidExactlyOnceAndOnlyForAValidReward) {
    const VideoCase c = GetParam();
    // The mode is chosen before the ad service is made, so the service starts with it.
    ASSERT_TRUE(engine::KitSettings::SetVideoMode(c.mode));
    MakeAds()->Init();
    Step(2);
    int turned = 0;
    SignInCore::ShowDoubleRewardNotice([&] { ++turned; });
    ASSERT_TRUE(NoticeCore::hasReward);
    EXPECT_EQ(NoticeCore::rewardValue, std::vector<int32_t>{1000});
    // The answer does not come at once: the reward or the failure arrives during the frames run by
    // Step, so the checks must come after it.
    NoticeCore::actLeft();  // watch the video
    Step(8);
    if (c.pays) {
        EXPECT_EQ(Days(), 1) << c.mode;
        // In the mode "twice" the total must still be 2000; a second payment would show up as more
        // gold.
        EXPECT_EQ(u->Gold(), 2000u) << c.mode << ": 1000 and the same-kind bonus of 1000, once";
        EXPECT_EQ(turned, 1);
        EXPECT_EQ(RewardCore::m_RewardDes.size(), 1u) << "one pop-up entry for the summed gold";
    } else {
        EXPECT_EQ(Days(), 0) << c.mode << ": a video without reward leaves the step open";
        EXPECT_EQ(u->Gold(), 0u);
        EXPECT_EQ(turned, 0);
        // The player can tap again and take the plain reward.
        CollectPlain();
        EXPECT_EQ(Days(), 1);
        EXPECT_EQ(u->Gold(), 1000u);
    }
}

// The last argument names each case after its mode, so a failure reads as "skip" or "error" and
// not as an index. Googletest accepts only letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Modes, SignInVideo,
                         ::testing::Values(VideoCase{"ok", true}, VideoCase{"twice", true}, VideoCase{"skip", false},
                                           VideoCase{"fail", false}, VideoCase{"error", false}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(MetaTest, ABonusOfAnotherKindIsGrantedBesideTheStep) {
    MakeAds()->Init();
    Step(2);
    CollectPlain();
    NextDay();
    CollectPlain();
    NextDay();
    SignInCore::ShowDoubleRewardNotice(nullptr);  // step 3: gene slot 7, bonus 1500 gold
    NoticeCore::actLeft();
    Step(8);
    EXPECT_EQ(Days(), 3);
    EXPECT_TRUE(u->PlayerProperty().TalentQualiList[6]);
    // 1000 from step 1 and 1500 as the bonus of step 3. Step 2 pays diamonds, and the gene slot
    // itself adds no gold.
    EXPECT_EQ(u->Gold(), 1000u + 1500u);
}
