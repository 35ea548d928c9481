/*
 * Drives the start-up gate of the game through login and compliance check, and tests the settings,
 * identifier rules and answer queue it relies on. The gate tests create the video service and the
 * gate, call Init and let Step run enough frames for the delayed kit answers to arrive. They then
 * read the outcome from BriskoAA::Instance, from the kits' counters and from whether videos were
 * initialised. The remaining tests call the static helpers directly, without a world.
 */
#include "ServicesFixture.h"

namespace {

// One row per result code: whether the player gets in, how many checks that takes, and whether the
// close panel ends up shown.
struct CodeCase {
    const char* code;
    bool admitted;
    int checks;
    bool closePanel;
};

class ComplianceCodes : public ServicesTest, public ::testing::WithParamInterface<CodeCase> {};

}  // namespace

TEST_P(ComplianceCodes, GateFollowsTheCheckResult) {
    const CodeCase c = GetParam();
    ASSERT_TRUE(engine::KitSettings::SetComplianceCode(c.code));
    ADCore* ad = MakeAds();
    AACore* gate = MakeGate();
    engine::SceneObject* panel = engine::World::Get().CreateObject("ClosePanel", nullptr);
    // Starts hidden, so finding it active at the end means the gate showed it. The reference has
    // to be set before Init, which starts the flow.
    panel->SetActive(false);
    gate->m_ClosePanel = panel->ref();
    gate->Init();
    Step(5);
    ASSERT_NE(BriskoAA::Instance, nullptr);
    EXPECT_TRUE(BriskoAA::Instance->isLoginIn);
    EXPECT_EQ(BriskoAA::Instance->isConfirmAntiAddic, c.admitted) << c.code;
    EXPECT_EQ(ad->initialised(), c.admitted) << "videos start only for an admitted player";
    EXPECT_EQ(engine::ComplianceKit::Instance().checks(), c.checks);
    EXPECT_EQ(engine::ComplianceKit::Instance().inGame(), c.admitted);
    EXPECT_EQ(panel->activeSelf(), c.closePanel);
    EXPECT_FALSE(BriskoAA::Instance->isOprating) << "the next check may start";
}

// 500 admits at the first check. 1000, 1030 and 1095 refuse after one check and show the panel.
// 1001 and 9002 lead to a second check, which admits, hence the count of 2.
INSTANTIATE_TEST_SUITE_P(Codes, ComplianceCodes,
                         ::testing::Values(CodeCase{"500", true, 1, false}, CodeCase{"1000", false, 1, true},
                                           CodeCase{"1030", false, 1, true}, CodeCase{"1095", false, 1, true},
                                           CodeCase{"1001", true, 2, false}, CodeCase{"9002", true, 2, false}),
                         [](const auto& info) { return std::string("code") + info.param.code; });

TEST_F(ServicesTest, PlayerLoggedInBeforeIsNotAskedAgain) {
    MakeAds();
    MakeGate()->Init();
    Step(5);
    ASSERT_TRUE(BriskoAA::Instance && BriskoAA::Instance->isConfirmAntiAddic);
    EXPECT_EQ(engine::LoginKit::Instance().logins(), 1) << "first start: one login";
    // Copied as a string, because Instance is looked up anew after the simulated restart and the
    // two accounts are compared at the end.
    const std::string openId = BriskoAA::Instance->userIdentifier;

    // Next start of the game: same store, fresh objects.
    engine::World::Get().Reset();
    // The queue is emptied and the counters start from zero, so logins() below counts just the
    // second start. The store is left alone, since the remembered login has to come from there.
    engine::KitQueue::Clear();
    engine::LoginKit::Instance().Reset();
    engine::ComplianceKit::Instance().Reset();
    MakeAds();
    MakeGate()->Init();
    Step(5);
    ASSERT_TRUE(BriskoAA::Instance && BriskoAA::Instance->isConfirmAntiAddic);
    EXPECT_EQ(engine::LoginKit::Instance().logins(), 0) << "straight to the check";
    EXPECT_EQ(BriskoAA::Instance->userIdentifier, openId) << "the same local account";
}

TEST_F(ServicesTest, CancelledLoginAsksAgain) {
    ASSERT_TRUE(engine::KitSettings::SetLogin("cancel"));
    MakeAds();
    MakeGate()->Init();
    Step(5);
    // The first login is cancelled and the second goes through, so the setting affects the first
    // attempt and the player is still admitted.
    EXPECT_EQ(engine::LoginKit::Instance().logins(), 2);
    ASSERT_NE(BriskoAA::Instance, nullptr);
    EXPECT_TRUE(BriskoAA::Instance->isConfirmAntiAddic);
}

TEST_F(ServicesTest, WithoutStoreServicesNothingStarts) {
    ADCore* ad = MakeAds();
    AACore* gate = MakeGate(false);
    gate->Init();
    Step(5);
    EXPECT_EQ(BriskoAA::Instance, nullptr);
    EXPECT_EQ(gate->gameObject()->childCount(), 0u);
    EXPECT_FALSE(ad->initialised());
    int pays = 0;
    // With no admitted player the videos never start, so the reward callback must stay uncalled
    // even after six more seconds of frames.
    ADCore::RequestReward([&] { ++pays; });
    Step(6);
    EXPECT_EQ(pays, 0);
}

TEST(KitSettingsTest, RefusesValuesOutsideTheirLists) {
    engine::KitSettings::Reset();
    // The whole text has to match: "500 " with a trailing space is refused although it begins with
    // a valid code, and so is "1e3". A refused value leaves the current setting at 500.
    for (const char* bad : {"", "499", "500 ", "500;1000", "1e3", "-500", "abc"}) {
        EXPECT_FALSE(engine::KitSettings::SetComplianceCode(bad)) << '"' << bad << '"';
        EXPECT_EQ(engine::KitSettings::Current().complianceCode, 500);
    }
    for (const char* bad : {"", "OK", "fail;rm", "../x", "0"}) EXPECT_FALSE(engine::KitSettings::SetVideoMode(bad));
    for (const char* bad : {"0", "-1", "61", "3s", "nan"}) EXPECT_FALSE(engine::KitSettings::SetVideoSeconds(bad));
    EXPECT_TRUE(engine::KitSettings::SetVideoSeconds("2.5"));
    EXPECT_FLOAT_EQ(engine::KitSettings::Current().videoSeconds, 2.5f);
    engine::KitSettings::Reset();
}

TEST(GConfigTest, IdentifiersMustHaveTheirForm) {
    const std::string good =
        R"({"brisko_identifier":"ABCDEFGHIJ12345678","qvrt_yestra_appkey":"0123456789abcdef01234567","qvrt_brisko_zor_codeId":"123456789"})";
    ASSERT_TRUE(GConfig::LoadText(good, "test"));
    EXPECT_EQ(GConfig::qvrt_yestra_channelId, "Brisko");
    // Each text breaks one rule: an identifier of 17 characters instead of 18, a key with "g"
    // among its hex digits, a code id with a letter, and a root that is not an object.
    const char* bad[] = {
        R"({"brisko_identifier":"ABCDEFGHIJ1234567","qvrt_yestra_appkey":"0123456789abcdef01234567","qvrt_brisko_zor_codeId":"123456789"})",
        R"({"brisko_identifier":"ABCDEFGHIJ12345678","qvrt_yestra_appkey":"0123456789abcdef0123456g","qvrt_brisko_zor_codeId":"123456789"})",
        R"({"brisko_identifier":"ABCDEFGHIJ12345678","qvrt_yestra_appkey":"0123456789abcdef01234567","qvrt_brisko_zor_codeId":"12345678x"})",
        R"([1,2])",
    };
    for (const char* text : bad) EXPECT_FALSE(GConfig::LoadText(text, "test")) << text;
    GConfig::Clear();
}

TEST(MaskSecretTest, NeverShowsTheWholeSecret) {
    const std::string key = "0123456789abcdef01234567";
    const std::string masked = engine::MaskSecret(key);
    EXPECT_EQ(masked.find("0123456789"), std::string::npos);
    // The key itself has no "24" in it, so a match can only come from the printed length.
    EXPECT_NE(masked.find("24"), std::string::npos) << "the length helps tell a truncated key";
}

TEST(KitQueueTest, AnswersPostedFromAnotherThreadRunOnThePumpingThreadInOrder) {
    engine::KitQueue::Clear();
    std::vector<int> order;
    std::thread::id ranOn;
    std::thread worker([&] {
        // Posted first but due later, so running in posting order would give 2 before 1.
        engine::KitQueue::Post(0.2f, [&] { order.push_back(2); });
        engine::KitQueue::Post(0.1f, [&] {
            order.push_back(1);
            ranOn = std::this_thread::get_id();
        });
    });
    // Joining first means both posts are complete before the queue is pumped, and the locals
    // captured by reference are not touched from two threads at once.
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs until the main thread pumps";
    engine::KitQueue::Pump(0.15f);
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // Brings the pumped time to 0.25 s, past the 0.2 s delay of the remaining answer.
    engine::KitQueue::Pump(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    engine::KitQueue::Post(0, [&] { engine::KitQueue::Post(0, [&] { order.push_back(3); }); });
    engine::KitQueue::Pump(0.01f);
    EXPECT_EQ(order.size(), 2u) << "an answer posted by an answer waits for the next pump";
    engine::KitQueue::Pump(0.01f);
    EXPECT_EQ(order.size(), 3u);
}
