// Prices, half price and affordability of every Store kind; purchases that
// pay and change the record in one save; the gene slots' states, rolls,
// locks, refresh-all by locked count and the daily free uses.
#include "tests/shop/ShopFixture.h"

#include "game/meta/GeneShop.h"
#include "game/meta/ShopCore.h"
#include "game/profile/PlayerTalent.h"

namespace {

// Checks the shop's rules with no panel in between: ShopCore prices a Store row, judges whether
// the wallet covers it and buys, while GeneShop opens, rolls, locks and refreshes slots in the
// profile. Tests write their starting state with Wallet, Gene and WatchHalfPrice, call a rule, and
// compare the live profile u or the stored record from Saved. The seeded random numbers and the
// clock of the fixture make rolls and day changes repeatable. PriceCase rows feed the
// parameterized price test.
struct PriceCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* kind;
    int32_t storeId;
    int32_t discount;     // what the dialog shows it with
    int32_t halfAdsType;  // the video that halves it; 0 = none
};

// Each row runs on a fresh profile, so a video watched for one case cannot halve the price in the
// next.
class StorePrices : public ShopTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(StorePrices, HalfOnlyAfterTheirOwnVideoAndChargedAsShown) {
    const PriceCase c = GetParam();
    const Store* row = StoreTable::Find(c.storeId);
    ASSERT_NE(row, nullptr) << c.kind;
    const ShopPrice full = ShopCore::PriceOf(*row, false);
    // Before any video the dialog and the payment must agree on the full price, even when the
    // dialog is opened with a half-price kind.
    EXPECT_EQ(ShopCore::DialogPrice(*row, c.discount).gold, full.gold) << c.kind;
    EXPECT_EQ(ShopCore::ChargedPrice(c.storeId).gold, full.gold) << c.kind;
    // The other kind's video changes nothing here.
    WatchHalfPrice(c.halfAdsType == 6 ? 7 : 6);
    // A row with no video of its own has had type 6 set just above; adding 7 covers both, and the
    // price must still be full.
    if (c.halfAdsType == 0) WatchHalfPrice(7);
    EXPECT_EQ(ShopCore::ChargedPrice(c.storeId).gold, full.gold) << c.kind;
    if (c.halfAdsType == 0) return;
    WatchHalfPrice(c.halfAdsType);
    const ShopPrice shown = ShopCore::DialogPrice(*row, c.discount);
    const ShopPrice charged = ShopCore::ChargedPrice(c.storeId);
    // The halves are integer divisions, so an odd price loses its last coin in the dialog and in
    // the charge alike.
    EXPECT_EQ(shown.gold, full.gold / 2) << c.kind;
    EXPECT_EQ(shown.diamonds, full.diamonds / 2) << c.kind;
    EXPECT_EQ(charged.gold, shown.gold) << c.kind << ": charged as the dialog said";
    EXPECT_EQ(charged.diamonds, shown.diamonds) << c.kind;
}

// Takes both ends of the row ranges: slots 1 and 8, and refreshes 10 and 18, where the id is 10
// plus the locked count (10 + 8 = 18). The value reroll and a weapon cover the remaining kinds.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StorePrices,
    ::testing::Values(PriceCase{"open_slot_1", 1, ShopCore::kNoDiscount, 0},
                      PriceCase{"open_slot_8", 8, ShopCore::kNoDiscount, 0},
                      PriceCase{"value_reroll", 9, ShopCore::kValueRerollHalf, 7},
                      PriceCase{"refresh_none_locked", 10, ShopCore::kRefreshAllHalf, 6},
                      PriceCase{"refresh_eight_locked", 18, ShopCore::kRefreshAllHalf, 6},
                      PriceCase{"weapon", 19, ShopCore::kNoDiscount, 0}),
    [](const auto& info) { return std::string(info.param.kind); });

TEST(ShopPrice, HalvesByIntegerDivisionAndNeverGoesNegative) {
    Store odd{1, "odd", 301, 7};
    // 301 / 2 gives 150 and 7 / 2 gives 3: the remainder is dropped in the player's favour.
    EXPECT_EQ(ShopCore::PriceOf(odd, true).gold, 150u);
    EXPECT_EQ(ShopCore::PriceOf(odd, true).diamonds, 3u);
    // Negative table values must be clamped to 0; converted straight to uint64_t, -50 would become
    // an enormous price.
    Store broken{2, "broken", -50, -1};
    EXPECT_EQ(ShopCore::PriceOf(broken, false).gold, 0u);
    EXPECT_EQ(ShopCore::PriceOf(broken, false).diamonds, 0u);
}

TEST_F(ShopTest, HalfPriceRowsOfDialogAndPaymentAreTheSameRows) {
    // The dialog finds them by Taype, the payment by id.
    EXPECT_EQ(UserData::GetAds(6), AdsTable::Find(3));
    // The pointers are compared, so both lookups must reach the very same row. If they drifted
    // apart, the dialog could show half price while the payment took the full one.
    EXPECT_EQ(UserData::GetAds(7), AdsTable::Find(4));
}

TEST_F(ShopTest, AffordabilityNamesTheFirstShortCurrency) {
    const Store* slot4 = StoreTable::Find(4);  // gold and diamonds
    // Both prices must be above zero: the cases below use g - 1 and d - 1, and 0 - 1 in uint64_t
    // would wrap to a huge wallet.
    ASSERT_TRUE(slot4 && slot4->Scoins > 0 && slot4->Gcoins > 0);
    const uint64_t g = uint64_t(slot4->Scoins), d = uint64_t(slot4->Gcoins);
    // The cases sit on the boundary: one coin short, then exactly enough. The second is short of
    // both currencies and must name gold, which is checked first.
    struct Case {
        uint64_t gold, diamonds;
        int32_t want;
    } cases[] = {{g - 1, d, ShopCore::kGoldShort}, {g - 1, 0, ShopCore::kGoldShort},
                 {g, d - 1, ShopCore::kDiamondsShort}, {g, d, ShopCore::kAffordable},
                 {g * 10, d * 10, ShopCore::kAffordable}};
    for (const Case& c : cases) {
        Wallet(c.gold, c.diamonds);
        EXPECT_EQ(ShopCore::TipsBuyButtonShow(4), c.want) << c.gold << " gold, " << c.diamonds << " diamonds";
    }
    // An affordable answer therefore does not prove that the row exists; Buy makes that check
    // itself.
    EXPECT_EQ(ShopCore::TipsBuyButtonShow(999), ShopCore::kAffordable) << "no row costs nothing";
    EXPECT_FALSE(ShopCore::Buy(999, [] {})) << "but cannot be bought";
}

TEST_F(ShopTest, HalfPriceMakesAShortPlayerAbleToPay) {
    const uint64_t price = ShopCore::ChargedPrice(9).gold;
    // Exactly the halved price, rounded down the same way: for a price of 301 the wallet would get
    // 150. It is short before the video and just enough after it.
    Wallet(price / 2, 0);
    EXPECT_EQ(ShopCore::TipsBuyButtonShow(9), ShopCore::kGoldShort);
    WatchHalfPrice(7);
    EXPECT_EQ(ShopCore::TipsBuyButtonShow(9), ShopCore::kAffordable);
}

TEST_F(ShopTest, PurchaseTakesBothPricesAndTheChangeInOneSave) {
    Wallet(10000, 500);
    const ShopPrice p = ShopCore::ChargedPrice(4);
    bool changed = false;
    // The change runs inside the purchase, before the save. The store still shows 10000 gold at
    // that point, so the payment and the new OpenCount reach it together.
    ASSERT_TRUE(ShopCore::Buy(4, [&] {
        changed = true;
        u->PlayerProperty().OpenCount = 4;
        // Nothing is stored before the change is made.
        EXPECT_EQ(Saved().Gold, 10000u);
    }));
    EXPECT_TRUE(changed);
    const Userdata r = Saved();
    EXPECT_EQ(r.Gold, 10000 - p.gold);
    EXPECT_EQ(r.Diamond, 500 - p.diamonds);
    // PlayerProperty is optional in the stored record, so it is checked before it is read.
    ASSERT_TRUE(r.PlayerProperty);
    EXPECT_EQ(r.PlayerProperty->OpenCount, 4);
    EXPECT_EQ(u->Gold(), 10000 - p.gold);
}

TEST_F(ShopTest, ShortPurchaseChangesNothing) {
    Wallet(100, 0);
    bool ran = false;
    EXPECT_FALSE(ShopCore::Buy(1, [&] { ran = true; }));
    // The wallet is judged before the change runs; otherwise a refused purchase could leave an
    // unpaid change in the live record.
    EXPECT_FALSE(ran);
    EXPECT_EQ(u->Gold(), 100u);
    EXPECT_EQ(Saved().Gold, 100u);
}

// ---------------------------------------------------------------- gene slots

TEST_F(ShopTest, NewProfileOffersSlotOneAndKeepsSevenAndEightForTheSignIn) {
    // Slots are indexed from 0 here, so slot one is index 0, and slots seven and eight are 6 and
    // 7.
    const TalentData& t = u->PlayerProperty();
    using S = GeneShop::SlotState;
    EXPECT_EQ(GeneShop::StateOf(t, 0), S::Buyable);
    // Slots open in order, so while the first is closed the later ones are not for sale.
    for (int i = 1; i < 8; ++i) EXPECT_EQ(GeneShop::StateOf(t, i), S::Unavailable) << i;
    EXPECT_FALSE(GeneShop::RefreshAllOffered(t));
}

TEST_F(ShopTest, SlotSevenNeedsItsGrantAsWellAsSixOpenSlots) {
    Wallet(1000000, 100000);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(GeneShop::OpenNextSlot()) << i;
    using S = GeneShop::SlotState;
    EXPECT_EQ(GeneShop::StateOf(u->PlayerProperty(), 6), S::Unavailable);
    EXPECT_FALSE(GeneShop::OpenNextSlot()) << "not granted yet";
    // The grant is a flag per slot: setting index 6 makes slot seven buyable and leaves slot eight
    // as it was.
    u->PlayerProperty().TalentQualiList[6] = true;
    EXPECT_EQ(GeneShop::StateOf(u->PlayerProperty(), 6), S::Buyable);
    EXPECT_EQ(GeneShop::StateOf(u->PlayerProperty(), 7), S::Unavailable);
    EXPECT_TRUE(GeneShop::OpenNextSlot());
    EXPECT_EQ(u->PlayerProperty().OpenCount, 7);
}

TEST_F(ShopTest, OpeningASlotPaysItsRowAndRollsATalentWithAValue) {
    // The wallet holds exactly the price of slot one, so the purchase must leave 0 and the second
    // attempt below must fail.
    Wallet(ShopCore::ChargedPrice(GeneShop::OpenSlotStoreId(u->PlayerProperty())).gold, 0);
    ASSERT_TRUE(GeneShop::OpenNextSlot());
    const Userdata r = Saved();
    EXPECT_EQ(r.Gold, 0u);
    ASSERT_TRUE(r.PlayerProperty);
    EXPECT_EQ(r.PlayerProperty->OpenCount, 1);
    ASSERT_EQ(r.PlayerProperty->TalentIdList.size(), 1u);
    EXPECT_NE(TalentTable::Find(r.PlayerProperty->TalentIdList[0]), nullptr);
    // True in IsChange means unlocked: a newly opened slot may be rerolled.
    EXPECT_EQ(r.PlayerProperty->IsChange, std::vector<bool>{true});
    EXPECT_FALSE(GeneShop::OpenNextSlot()) << "slot 2 costs more than is left";
    EXPECT_EQ(u->PlayerProperty().OpenCount, 1);
}

TEST_F(ShopTest, TheCardTalentIsHeldOnceAndHasNoValueReroll) {
    Gene(0, 5, 3);
    Gene(1, 30, 0);  // Type 12
    ASSERT_EQ(TalentTable::Find(30)->Type, GeneShop::kRogueTalentType);
    // Slot 1 already holds talent 30, so no roll may give it again. Many rolls are made because a
    // single one could miss it by chance.
    for (int i = 0; i < 500; ++i) ASSERT_NE(GeneShop::RollTalentId(u->PlayerProperty()), 30);
    EXPECT_FALSE(GeneShop::ValueRerollOffered(u->PlayerProperty(), 1));
    EXPECT_TRUE(GeneShop::ValueRerollOffered(u->PlayerProperty(), 0));
    // The argument true asks for a free use, so the refusal comes from the talent's type and not
    // from the empty wallet.
    EXPECT_FALSE(GeneShop::RerollValue(1, true));
}

TEST_F(ShopTest, RefreshAllIsPricedByLockedCountAndLeavesLockedSlotsAlone) {
    for (int i = 0; i < 5; ++i) Gene(i, 1 + i, 2, i == 1 || i == 3);
    // A copy, not a reference: RefreshAll changes the live record, and the comparison needs the
    // old talents and values.
    const TalentData before = u->PlayerProperty();
    ASSERT_EQ(before.LockTalentCount, 2);
    // Slots 1 and 3 are locked, so the row is 10 + 2 = 12.
    EXPECT_EQ(GeneShop::RefreshAllStoreId(before), 12);
    Wallet(100000, 1000);
    const ShopPrice p = ShopCore::ChargedPrice(12);
    // Many refreshes: every unlocked slot changes at some point, no locked one ever.
    std::vector<bool> changed(5, false);
    // One refresh may roll the same talent and value again, so changes are gathered over twenty
    // rounds before they are judged.
    for (int k = 0; k < 20; ++k) {
        ASSERT_TRUE(GeneShop::RefreshAll(false));
        const TalentData& t = u->PlayerProperty();
        for (int i = 0; i < 5; ++i)
            if (t.TalentIdList[size_t(i)] != before.TalentIdList[size_t(i)] ||
                t.TalentIndexList[size_t(i)] != before.TalentIndexList[size_t(i)])
                changed[size_t(i)] = true;
    }
    EXPECT_EQ(changed, (std::vector<bool>{true, false, true, false, true}));
    // The locked count stays at 2 throughout, so all twenty refreshes cost the same row.
    EXPECT_EQ(u->Gold(), 100000 - 20 * p.gold);
    EXPECT_EQ(u->Diamond(), 1000 - 20 * p.diamonds);
}

TEST_F(ShopTest, LockingEverySlotWithdrawsRefreshAllAndLocksAreSaved) {
    Gene(0, 1, 0);
    Gene(1, 2, 0);
    ASSERT_TRUE(GeneShop::ToggleLock(0));
    // One unlocked slot is enough to offer the refresh; locking the second withdraws it, even as a
    // free use.
    EXPECT_TRUE(GeneShop::RefreshAllOffered(u->PlayerProperty()));
    ASSERT_TRUE(GeneShop::ToggleLock(1));
    EXPECT_FALSE(GeneShop::RefreshAllOffered(u->PlayerProperty()));
    EXPECT_FALSE(GeneShop::RefreshAll(true));
    // No purchase or other save follows the toggles, so this shows that ToggleLock stores the
    // locks itself.
    EXPECT_EQ(Saved().PlayerProperty->LockTalentCount, 2);
    EXPECT_FALSE(GeneShop::ToggleLock(5)) << "a closed slot has no lock";
}

TEST_F(ShopTest, FiveFreeUsesADayThenOneHintThenThePurchase) {
    Gene(0, 1, 0);
    using K = GeneShop::RerollKind;
    using St = GeneShop::RerollStep;
    // The two kinds have separate counts and hints: after All has reached Paid, Value still starts
    // with its own five free uses.
    for (K kind : {K::All, K::Value}) {
        for (int i = 0; i < GeneShop::kFreeUsesPerDay; ++i) {
            ASSERT_EQ(GeneShop::NextStep(kind), St::Free) << i;
            ASSERT_TRUE(kind == K::All ? GeneShop::RefreshAll(true) : GeneShop::RerollValue(0, true));
        }
        EXPECT_EQ(GeneShop::FreeUsesToday(kind), 5);
        EXPECT_EQ(GeneShop::NextStep(kind), St::HalfPriceHint);
        // The hint is marked by a call of its own; after that, NextStep moves on to Paid for the
        // rest of the day.
        GeneShop::MarkHintShown(kind);
        EXPECT_EQ(GeneShop::NextStep(kind), St::Paid);
    }
    EXPECT_EQ(u->Gold(), 0u) << "free uses cost nothing";
}

TEST_F(ShopTest, WithTheHalfPriceVideoWatchedThereIsNoHint) {
    Gene(0, 1, 0);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(GeneShop::RefreshAll(true));
    // The five free uses are spent, so the hint would come next; with the half price already
    // active it is skipped.
    WatchHalfPrice(6);
    EXPECT_EQ(GeneShop::NextStep(GeneShop::RerollKind::All), GeneShop::RerollStep::Paid);
}

TEST_F(ShopTest, FreeUsesComeBackOnANewDayOfTheMonthOnly) {
    Gene(0, 1, 0);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(GeneShop::RerollValue(0, true));
    GeneShop::MarkHintShown(GeneShop::RerollKind::Value);
    // The 5th of the next month: the same day of the month, so nothing resets.
    now = *engine::DateTime::FromParts(2024, 4, 5, 9, 0, 0);
    // The clock started on 5 March and now reads 5 April. The day numbers are equal, so the count
    // of 5 and the shown hint both stay.
    u->RefreshAd();
    EXPECT_EQ(GeneShop::FreeUsesToday(GeneShop::RerollKind::Value), 5);
    EXPECT_EQ(GeneShop::NextStep(GeneShop::RerollKind::Value), GeneShop::RerollStep::Paid);
    // Across the month's end, on the 1st: a new day, at start-up or while running.
    now = *engine::DateTime::FromParts(2024, 4, 30, 23, 0, 0);
    u->RefreshAd();
    EXPECT_EQ(GeneShop::FreeUsesToday(GeneShop::RerollKind::Value), 0);
    // Spends one use on the 30th, so that the 0 read after midnight is a real reset and not a
    // leftover.
    ASSERT_TRUE(GeneShop::RerollValue(0, true));
    now = *engine::DateTime::FromParts(2024, 5, 1, 0, 30, 0);
    // RefreshAd is not called this time: reading the count compares the days itself. Going from 30
    // to 1 counts as new, so the test is for a different number, not a larger one.
    EXPECT_EQ(GeneShop::FreeUsesToday(GeneShop::RerollKind::Value), 0) << "without a restart";
    EXPECT_EQ(GeneShop::NextStep(GeneShop::RerollKind::Value), GeneShop::RerollStep::Free);
}

TEST_F(ShopTest, ValueRollsFollowTheCumulativeBounds) {
    Talent t;
    // Each entry is the upper bound of its share, so the shares are 0.5, 0.75 - 0.5 = 0.25 and 1.0
    // - 0.75 = 0.25. A draw of 0.6 passes the first bound and gives index 1.
    t.IncreaseProb = {0.5, 0.75, 1.0};
    t.Increase = {1.1, 1.2, 1.3};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 4000; ++i) ++counts[GeneShop::RollValueIndex(t)];
    // With 4000 rolls the standard deviation of a share is about 0.008, so 0.04 leaves roughly
    // five of them as margin.
    EXPECT_NEAR(counts[0] / 4000.0, 0.5, 0.04);
    EXPECT_NEAR(counts[1] / 4000.0, 0.25, 0.04);
    EXPECT_NEAR(counts[2] / 4000.0, 0.25, 0.04);
    t.Increase = {1.1};  // fewer values than bounds: never past the last value
    // About half of these draws pass the first bound and would give index 1 or 2; they must be
    // held at 0, the last value there is.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(GeneShop::RollValueIndex(t), 0);
}

TEST_F(ShopTest, GenesFeedTheNextRunsSums) {
    Gene(0, 5, 30);   // attack
    Gene(1, 13, 0);   // attack
    Gene(2, 9, 10);   // critical
    const PlayerTalent s = PlayerTalent::From(u->PlayerProperty());
    // Two different talents of the attack kind add up into one sum; the small tolerance allows for
    // floating-point rounding.
    EXPECT_NEAR(s.AtkTalent, GeneShop::AmountOf(u->PlayerProperty(), 0) + GeneShop::AmountOf(u->PlayerProperty(), 1),
                1e-5);
    EXPECT_NEAR(s.CritTalent, GeneShop::AmountOf(u->PlayerProperty(), 2), 1e-5);
    // Without this check the comparisons above would also pass if all amounts were zero.
    EXPECT_GT(s.AtkTalent, 0);
}

}  // namespace
