/*
 * Runs ADCore's reward-video requests against the selectable modes of the video kit and counts
 * which callback ran. A test builds a service with MakeAds, calls Init, steps time, then hands
 * RequestReward a pay step and sometimes a failure step; later steps let the video play out.
 * Counters captured by reference show the outcome, while m_IsADRequst tells whether a request is
 * still open and VideoAdKit's counts tell how many videos were loaded or shown.
 */
#include "ServicesFixture.h"

#include "game/framework/GMsg.h"

namespace {

struct Case {
    const char* mode;
    int pays;
    int fails;
};

class VideoModes : public ServicesTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(VideoModes, PaysOnlyForAValidRewardAndAtMostOnce) {
    const Case c = GetParam();
    ASSERT_TRUE(engine::KitSettings::SetVideoMode(c.mode));
    ADCore* ad = MakeAds();
    ad->Init();
    Step(2);
    const int before = u->AdCount();
    int pays = 0, fails = 0;
    ADCore::RequestReward([&] { ++pays; }, [&] { ++fails; });
    EXPECT_TRUE(ad->m_IsADRequst);
    Step(6);
    EXPECT_EQ(pays, c.pays) << c.mode;
    EXPECT_EQ(fails, c.fails) << c.mode << ": the failure step runs only when nothing was paid";
    // For "twice" the count must rise by one, not two; for "skip", "fail" and "error" it must stay
    // at before.
    EXPECT_EQ(u->AdCount(), before + c.pays) << "adcount counts paid videos";
    EXPECT_FALSE(ad->m_IsADRequst) << "the request ended";
    // A later video still works: the service reloaded after the close.
    if (std::string(c.mode) == "ok") {
        // pays still holds 1 from the first video, so one more payout makes 2.
        ADCore::RequestReward([&] { ++pays; });
        Step(6);
        EXPECT_EQ(pays, 2);
    }
}

// The mode doubles as the test name, and GoogleTest accepts just letters, digits and underscores
// there, each name once.
INSTANTIATE_TEST_SUITE_P(Modes, VideoModes,
                         ::testing::Values(Case{"ok", 1, 0}, Case{"twice", 1, 0}, Case{"skip", 0, 1},
                                           Case{"fail", 0, 1}, Case{"error", 0, 1}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(ServicesTest, CloseThenReturnToForegroundPaysOnce) {
    ADCore* ad = MakeAds();
    ad->Init();
    Step(2);
    int pays = 0, fails = 0;
    ADCore::RequestReward([&] { ++pays; }, [&] { ++fails; });
    Step(6);
    ASSERT_EQ(pays, 1);
    ad->OnAppPause(true);
    ad->OnAppPause(false);
    // Pause, return and this close message arrive after the payout; a handler still holding the
    // callbacks would raise pays to 2 or fails to 1.
    Msger::Broadcast(GMsg::CloseAD);
    Step(1);
    EXPECT_EQ(pays, 1);
    EXPECT_EQ(fails, 0) << "a paid video never runs the failure step afterwards";
}

TEST_F(ServicesTest, ForegroundWhileTheVideoIsUpEndsTheRequestWithoutPayIfNoRewardYet) {
    ADCore* ad = MakeAds();
    ad->Init();
    Step(2);
    int pays = 0, fails = 0;
    ADCore::RequestReward([&] { ++pays; }, [&] { ++fails; });
    Step(1);
    ASSERT_TRUE(engine::VideoAdKit::Showing());
    // The failure step must run inside this call: fails is checked before time moves again.
    ad->OnAppPause(false);
    EXPECT_EQ(fails, 1);
    Step(6);
    EXPECT_EQ(pays, 0) << "the reward that arrives after the request ended has no payout left to run";
}

TEST_F(ServicesTest, SecondRequestDuringAVideoNeitherStartsAnotherNorReplacesThePayout) {
    ADCore* ad = MakeAds();
    ad->Init();
    Step(2);
    int first = 0, second = 0;
    ADCore::RequestReward([&] { ++first; });
    Step(0.5f);
    ADCore::RequestReward([&] { ++second; });
    Step(6);
    EXPECT_EQ(engine::VideoAdKit::shows(), 1);
    EXPECT_EQ(first + second, 1) << "one video, one payout";
}

TEST_F(ServicesTest, WithoutAdsNoVideoButtonDoesAnything) {
    ADCore* ad = MakeAds(false);
    ad->Init();
    Step(2);
    int pays = 0, fails = 0;
    ADCore::RequestReward([&] { ++pays; }, [&] { ++fails; });
    Step(6);
    // Neither callback may run: without ads the request is ignored, not failed.
    EXPECT_EQ(pays + fails, 0);
    EXPECT_FALSE(ad->m_IsADRequst);
    EXPECT_EQ(engine::VideoAdKit::loads(), 0);
}

TEST_F(ServicesTest, InitTwiceSubscribesOnce) {
    ADCore* ad = MakeAds();
    ad->Init();
    ad->Init();
    Step(2);
    ADCore::RequestReward([] {});
    Step(6);
    EXPECT_EQ(engine::VideoAdKit::shows(), 1);
    EXPECT_EQ(ad->gameObject()->childCount(), 1u) << "one video service under the host";
}

TEST_F(ServicesTest, SkipButtonForfeitsTheReward) {
    ADCore* ad = MakeAds();
    ad->Init();
    Step(2);
    int pays = 0;
    ADCore::RequestReward([&] { ++pays; });
    Step(1);
    auto video = engine::VideoAdKit::Showing();
    ASSERT_TRUE(video);
    // Some of the video must be left, or Skip would be tried on a finished one.
    EXPECT_GT(video->remaining(), 0.5f);
    video->Skip();
    Step(2);
    EXPECT_EQ(pays, 0);
    EXPECT_FALSE(engine::VideoAdKit::Showing());
}
