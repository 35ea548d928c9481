// Buying, trying and equipping weapons; the trial ending as the run ends;
// the weapon the page shows first.
#include "tests/shop/ShopFixture.h"

#include "game/meta/ShopCore.h"
#include "game/meta/WeaponShop.h"

namespace {

// Runs the weapon shop against the fixture's player data and checks both the live state and what
// Saved() returns. Buying turns store money into an entry in the owned list, equipping writes the
// used list, and trials lend a weapon without adding it to the owned ones. Each test sets the
// wallet, the lists or the video count first, because KindOf, Buy and Equip judge by that state.
// The player starts with weapon 1 owned.
TEST_F(ShopTest, BuyingByPricePaysItsStoreRowAndOwnsTheWeaponInOneSave) {
    const Weapon* shotgun = WeaponTable::Find(2);
    ASSERT_TRUE(shotgun && shotgun->StoreID > 0);
    const ShopPrice p = ShopCore::ChargedPrice(shotgun->StoreID);
    Wallet(p.gold + 5, p.diamonds);
    EXPECT_EQ(WeaponShop::KindOf(*shotgun), WeaponShop::BuyKind::ByPrice);
    ASSERT_TRUE(WeaponShop::Buy(2));
    const Userdata r = Saved();
    EXPECT_EQ(r.Gold, 5u);
    EXPECT_EQ(r.PlayerWeapon->WeaponIdList, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(WeaponShop::KindOf(*shotgun), WeaponShop::BuyKind::Owned);
    EXPECT_FALSE(WeaponShop::Buy(2)) << "bought once";
    EXPECT_EQ(u->Gold(), 5u);
}

TEST_F(ShopTest, TooDearAndSignInWeaponsCannotBeBought) {
    Wallet(10, 0);
    EXPECT_FALSE(WeaponShop::Buy(3));
    EXPECT_EQ(u->PlayerWeapon().WeaponIdList, std::vector<int32_t>{1});
    // With this much money the price can't be the reason for a refusal, so only the way of getting
    // the weapon is left to block it.
    Wallet(10000000, 1000000);
    for (const Weapon& w : WeaponTable::list) {
        if (w.GetType != WeaponShop::kSignInOnly) continue;
        EXPECT_EQ(WeaponShop::KindOf(w), WeaponShop::BuyKind::SignInOnly) << w.Id;
        EXPECT_FALSE(WeaponShop::Buy(w.Id)) << w.Id;
    }
    EXPECT_EQ(u->Gold(), 10000000u);
}

TEST_F(ShopTest, EquippingNeedsTheWeaponOwnedOrOnTrialAndIsSaved) {
    EXPECT_FALSE(WeaponShop::Equip(3));
    // Ownership is put straight into the list, without a purchase, so equipping is tested apart
    // from buying.
    u->PlayerWeapon().WeaponIdList.push_back(3);
    ASSERT_TRUE(WeaponShop::Equip(3));
    EXPECT_EQ(Saved().PlayerWeapon->UseWeaponList, std::vector<int32_t>{3});
    EXPECT_EQ(WeaponShop::EquippedId(), 3);
    EXPECT_FALSE(WeaponShop::Equip(99));
}

TEST_F(ShopTest, ATrialWeaponIsEquippedUntilTrialsAreCleared) {
    WeaponShop::GrantTrial(4);
    EXPECT_TRUE(WeaponShop::OnTrial(4));
    EXPECT_EQ(WeaponShop::EquippedId(), 4);
    EXPECT_FALSE(WeaponShop::Owned(4));
    // The settlement (and the next start) clear trials: weapon 1 comes back.
    u->ClearTryWeapon();
    EXPECT_EQ(WeaponShop::EquippedId(), 1);
    EXPECT_FALSE(WeaponShop::OnTrial(4));
    EXPECT_EQ(Saved().PlayerWeapon->UseWeaponList, std::vector<int32_t>{1});
}

TEST_F(ShopTest, ClearingATrialGivesBackTheWeaponThePlayerHadChosen) {
    // Owns the rifle and the laser and fights with the laser; the shop's
    // trial and the run's video trial both lend for one run only.
    for (bool fromShop : {true, false}) {
        // Each pass sets both lists again, since the loan in the pass before touched the used
        // weapon.
        u->PlayerWeapon().WeaponIdList = {1, 3};
        u->PlayerWeapon().UseWeaponList = {3};
        if (fromShop)
            WeaponShop::GrantTrial(4);
        else
            u->LendWeapon(6);
        EXPECT_NE(WeaponShop::EquippedId(), 3) << fromShop;
        u->ClearTryWeapon();
        EXPECT_EQ(WeaponShop::EquippedId(), 3) << (fromShop ? "shop trial" : "video trial");
        EXPECT_EQ(Saved().PlayerWeapon->UseWeaponList, std::vector<int32_t>{3});
    }
    // A second trial over the first still gives back the owned one.
    u->PlayerWeapon().UseWeaponList = {3};
    WeaponShop::GrantTrial(4);
    // Lent while 4 is still on trial. What comes back must be the owned 3, so the second loan must
    // not remember 4 as the player's choice.
    u->LendWeapon(6);
    u->ClearTryWeapon();
    EXPECT_EQ(WeaponShop::EquippedId(), 3);
}

TEST_F(ShopTest, PageShowsTheFirstWeaponNotOwnedElseTheRifle) {
    EXPECT_EQ(WeaponShop::FirstToShow(), 2);
    auto& owned = u->PlayerWeapon().WeaponIdList;
    const int32_t n = int32_t(WeaponTable::list.size());
    owned.clear();
    // Stops at n - 1, so the owned list is one entry shorter than the table.
    for (int32_t id = 1; id < n; ++id) owned.push_back(id);
    EXPECT_EQ(WeaponShop::FirstToShow(), 1) << "only the last is missing: back to the first";
}

TEST_F(ShopTest, VideoWeaponsUnlockForFreeOnceEnoughVideosWereWatched) {
    // Built by hand and not taken from the table, so the answers come from its own fields. With
    // ADtimes 5, a count of 3 is too low and exactly 5 is enough.
    Weapon w;
    w.Id = 99;
    w.ADtimes = 5;
    u->SetAdCount(3);
    EXPECT_EQ(WeaponShop::KindOf(w), WeaponShop::BuyKind::ByVideos);
    EXPECT_FALSE(WeaponShop::VideosReached(w));
    u->SetAdCount(5);
    EXPECT_TRUE(WeaponShop::VideosReached(w));
}

}  // namespace
