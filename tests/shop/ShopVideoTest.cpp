// The video offers pay through the rewarded-video contract exactly once,
// whatever the stand-in video does; their daily counts stop at the limit
// and start again on a new day; the currency offer picks the first row of
// its kind still under its limit.
#include "tests/services/ServicesFixture.h"

#include "game/meta/AdOffers.h"
#include "game/meta/AdTipsPanel.h"
#include "game/meta/RewardCore.h"
#include "game/meta/ShopAllAdPanel.h"
#include "game/meta/ShopCore.h"
#include "game/meta/ShopPropertyPanel.h"
#include "game/meta/ShopWeaponPanel.h"
#include "game/meta/WeaponShop.h"
#include "game/combat/PlayerCtrl.h"

namespace {

// Runs the video offers end to end: a test makes an ad core, starts a video through a panel or
// ADCore::RequestReward, steps on, and reads what the profile received. Case rows repeat the same
// flow under five video modes, of which ok and twice must pay once and the others nothing.
// RewardCore and the trial list in PlayerCtrl are global state, so they are cleared around the
// tests that use them.
struct Case {
    const char* mode;
    int pays;
};

class OfferVideo : public ServicesTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The pop-ups are counted by the size of a static list, so leftovers of an earlier test
        // would spoil the count.
        RewardCore::Clear();
    }
    void TearDown() override {
        RewardCore::Clear();
        ServicesTest::TearDown();
    }
};

const Ads& GoldRow() { return *AdsTable::Find(1); }

TEST_P(OfferVideo, TheShopTabPaysOncePerValidVideo) {
    const Case c = GetParam();
    ASSERT_TRUE(engine::KitSettings::SetVideoMode(c.mode));
    ADCore* ad = MakeAds();
    ad->Init();
    Step(2);
    ShopAdItem item;
    item.m_Ad = &GoldRow();
    const uint64_t before = u->Gold();
    item.OnClickAdBtn();
    Step(6);
    EXPECT_EQ(u->Gold(), before + uint64_t(c.pays * GoldRow().Quantity)) << c.mode;
    // The daily count follows payouts, not taps: a skipped or failed video must not use up the
    // player's limit.
    EXPECT_EQ(AdOffers::CountToday(GoldRow()), c.pays) << c.mode;
    EXPECT_EQ(RewardCore::m_RewardDes.size(), size_t(c.pays)) << c.mode << ": one pop-up per payout";
}

TEST_P(OfferVideo, TheCurrencyOfferPaysOncePerValidVideo) {
    const Case c = GetParam();
    ASSERT_TRUE(engine::KitSettings::SetVideoMode(c.mode));
    ADCore* ad = MakeAds();
    ad->Init();
    Step(2);
    const Ads* offer = AdOffers::CurrencyOffer(AdOffers::kDiamondOffer);
    ASSERT_NE(offer, nullptr);
    const uint64_t before = u->Diamond();
    // The payout runs later through this callback. The captured pointer refers to a row of the
    // table, which outlives the video.
    ADCore::RequestReward([offer] { AdTipsPanel::Pay(*offer); });
    Step(6);
    EXPECT_EQ(u->Diamond(), before + uint64_t(c.pays * offer->Quantity)) << c.mode;
}

// Covers the OfferVideo tests further down as well: googletest joins rows and tests when it
// registers them, whatever their order here.
INSTANTIATE_TEST_SUITE_P(Modes, OfferVideo,
                         ::testing::Values(Case{"ok", 1}, Case{"twice", 1}, Case{"skip", 0}, Case{"fail", 0},
                                           Case{"error", 0}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(ServicesTest, AnOfferAtItsLimitAsksForNoVideoUntilTheNextDay) {
    ADCore* ad = MakeAds();
    ad->Init();
    Step(2);
    const Ads* limited = nullptr;
    for (const Ads& row : AdsTable::list)
        if (row.LimitTimes == 3) limited = &row;
    ASSERT_NE(limited, nullptr) << "the shipped table has a three-a-day offer";
    // The same key is overwritten each time, so the stored count ends at 3, this row's limit.
    for (int i = 0; i < 3; ++i) u->SetData(limited->Name, std::to_string(i + 1));
    // The count is valid only with the stamp of its day of the month; without it the three uses
    // would not count as today's.
    u->SetData(limited->Name + "Days", std::to_string(ProfileCalls::Now().Day()));
    EXPECT_TRUE(AdOffers::LimitReached(*limited));
    ShopAdItem item;
    item.m_Ad = limited;
    const int before = u->AdCount();
    item.OnClickAdBtn();
    EXPECT_FALSE(ad->m_IsADRequst) << "the fourth tap does nothing";
    Step(6);
    EXPECT_EQ(u->AdCount(), before);
    // A stamp of another day reads as a fresh count.
    u->SetData(limited->Name + "Days", std::to_string(ProfileCalls::Now().Day() % 28 + 1));
    // Day % 28 + 1 is a valid day that differs from today: 5 gives 6, 28 gives 1 and 31 gives 4.
    EXPECT_EQ(AdOffers::CountToday(*limited), 0);
}

TEST_F(ServicesTest, TheCurrencyOfferTakesTheFirstRowOfItsKindStillUnderItsLimit) {
    const Ads* first = AdOffers::CurrencyOffer(AdOffers::kGoldOffer);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Taype, AdOffers::kGoldOffer);
    // Fills the first row up to its own limit, so the search has to pass on to another row of the
    // same kind.
    u->SetData(first->Name, std::to_string(first->LimitTimes));
    u->SetData(first->Name + "Days", std::to_string(ProfileCalls::Now().Day()));
    const Ads* next = AdOffers::CurrencyOffer(AdOffers::kGoldOffer);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first);
    EXPECT_EQ(next->Taype, AdOffers::kGoldOffer);
    // A kind without rows gives null, so callers must check the result before using it.
    EXPECT_EQ(AdOffers::CurrencyOffer(77), nullptr);
}

}  // namespace

namespace {

// One button serves both discounts: a paid video turns on the first that is still off. When
// nothing is paid, the second tap tries for refresh-all again and both stay off.
TEST_P(OfferVideo, TheHalfPriceButtonTurnsOnRefreshAllFirstThenValueRerolls) {
    const Case c = GetParam();
    ASSERT_TRUE(engine::KitSettings::SetVideoMode(c.mode));
    ADCore* ad = MakeAds();
    ad->Init();
    Step(2);
    ShopPropertyPanel page;  // no template: only the video and its payout
    page.OnClickRefreshValueVips();
    Step(6);
    EXPECT_EQ(ShopCore::HalfPriceToday(ShopCore::kRefreshAllHalf), c.pays == 1) << c.mode;
    // This matters most in the twice mode: a second payout from the same video would already have
    // turned on value rerolls.
    EXPECT_FALSE(ShopCore::HalfPriceToday(ShopCore::kValueRerollHalf)) << c.mode;
    page.OnClickRefreshValueVips();
    Step(6);
    EXPECT_EQ(ShopCore::HalfPriceToday(ShopCore::kValueRerollHalf), c.pays == 1) << c.mode;
}

TEST_P(OfferVideo, AWeaponTrialNeedsAPaidVideo) {
    const Case c = GetParam();
    ASSERT_TRUE(engine::KitSettings::SetVideoMode(c.mode));
    // The trial list is static and outlives the test, so it is emptied before and after.
    PlayerCtrl::m_TryUseList.clear();
    ADCore* ad = MakeAds();
    ad->Init();
    Step(2);
    ShopWeaponPanel page;
    // Set by hand, because the page has no template whose weapon items could be tapped.
    page.m_CurrentWeaponId = 4;
    page.OnClickTryUseButton();
    Step(6);
    EXPECT_EQ(WeaponShop::OnTrial(4), c.pays == 1) << c.mode;
    // A paid trial also equips the weapon; otherwise weapon 1, equipped from the start, stays in
    // use.
    EXPECT_EQ(WeaponShop::EquippedId(), c.pays == 1 ? 4 : 1) << c.mode;
    PlayerCtrl::m_TryUseList.clear();
}

}  // namespace
