// The autoplayer's shopping between runs: slots, then a gun it can fight
// with, then better genes only when nothing is left to save for.
#include "tests/shop/ShopFixture.h"

#include <algorithm>

#include "game/autoplay/AutoCareer.h"
#include "game/autoplay/AutoPanels.h"
#include "game/meta/GeneShop.h"
#include "game/meta/ShopCore.h"
#include "game/meta/WeaponShop.h"

namespace {

// Attack, health and critical genes of the second quality or better are kept.
constexpr int32_t kAttackHigh = 26, kHealth = 14, kCrit = 15, kAttackCommon = 5, kGoldFinder = 7,
                  kDiamondSense = 4;
// The lowest value that counts as rare, itself included: 21 must survive, while 20 may be
// rerolled.
constexpr int32_t kGoodValue = 21;
constexpr int32_t kLaser = 3;

// The tests' own statement of which genes stay, kept apart from the autoplayer's code so the two
// can disagree. An id with no table row counts as not kept, and the null check comes first so that
// its fields are not read.
bool Kept(int32_t talentId) {
    const Talent* row = TalentTable::Find(talentId);
    return row && row->Quality >= 2 && (row->Type == 5 || row->Type == 3 || row->Type == 9);
}

TEST_F(ShopTest, ARichCareerOpensTheSlotsAndFightsWithARangedGunItOwns) {
    Wallet(10'000'000, 1'000'000);
    AutoCareer::Spend();
    const TalentData& t = u->PlayerProperty();
    EXPECT_EQ(t.OpenCount, 6) << "slots 7 and 8 wait for the sign-in days";
    const int32_t gun = WeaponShop::EquippedId();
    EXPECT_NE(gun, 1) << "a harder-hitting gun than the rifle";
    EXPECT_TRUE(WeaponShop::Owned(gun));
    // Both halves matter: the melee weapon must be neither in hand nor bought, even with gold to
    // spare.
    EXPECT_NE(gun, kAutoMeleeWeaponId);
    EXPECT_FALSE(WeaponShop::Owned(kAutoMeleeWeaponId));
    // Gold left: the genes worth keeping are locked, the others refreshed.
    for (int32_t slot = 0; slot < t.OpenCount; ++slot)
        EXPECT_EQ(!t.IsChange[size_t(slot)], Kept(t.TalentIdList[size_t(slot)])) << "slot " << slot;
}

TEST_F(ShopTest, OnlyGunsThatReachFarAreWorthATrial) {
    // A trial of a short-reach weapon stalled runs before a ranged boss it could not close on.
    const struct {
        int32_t weapon;
        bool fights;
    } cases[] = {{1, true}, {2, true}, {3, true}, {4, false}, {5, true}, {6, false}, {0, false}, {99, false}};
    for (const auto& c : cases) EXPECT_EQ(AutoPanels::FightsWith(c.weapon), c.fights) << "weapon " << c.weapon;
}

TEST_F(ShopTest, ACareerSavesForTheNextSlotRatherThanRerollingGenes) {
    Gene(0, kGoldFinder, 0);
    // One coin less than the next slot costs, so the slot stays out of reach while a cheaper
    // purchase might still be tempting. The price has to be at least 1, or the unsigned
    // subtraction would wrap.
    const uint64_t short_of_slot_2 = ShopCore::ChargedPrice(GeneShop::OpenSlotStoreId(u->PlayerProperty())).gold - 1;
    Wallet(short_of_slot_2, 0);
    // No purchase is reported, and the next two checks confirm it from the state: the gold is
    // untouched and so is the gene.
    EXPECT_TRUE(AutoCareer::Spend().empty());
    EXPECT_EQ(u->Gold(), short_of_slot_2);
    EXPECT_EQ(u->PlayerProperty().TalentIdList[0], kGoldFinder);
}

TEST_F(ShopTest, WithEverythingBoughtOnlyWeakValuesOfKeptGenesAreRerolled) {
    // The laser is already owned and in use, so no gun is left to save for and the spending can
    // reach the genes.
    u->PlayerWeapon().WeaponIdList = {1, kLaser};
    u->PlayerWeapon().UseWeaponList = {kLaser};
    const int32_t ids[6] = {kAttackHigh, kHealth, kCrit, kHealth, kCrit, kAttackHigh};
    // Only slots 1 and 4, with 0 and 2, fall below `kGoodValue`. Slot 3 sits exactly on it at 21
    // and must be left alone.
    const int32_t values[6] = {22, 0, 25, 21, 2, 30};
    for (int32_t slot = 0; slot < 6; ++slot) Gene(slot, ids[slot], values[slot]);
    Wallet(1'000'000, 0);
    const auto bought = AutoCareer::Spend();
    const TalentData& t = u->PlayerProperty();
    // Something must have been bought, yet the loop below allows no changed gene and no changed
    // rare value. What slots 1 and 4 roll to is left unchecked.
    EXPECT_FALSE(bought.empty());
    for (int32_t slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(t.TalentIdList[size_t(slot)], ids[slot]) << "all genes worth keeping: nothing to refresh";
        if (values[slot] >= kGoodValue) {
            EXPECT_EQ(t.TalentIndexList[size_t(slot)], values[slot]) << "a rare value is kept";
        }
    }
    EXPECT_EQ(WeaponShop::EquippedId(), kLaser);
}

TEST_F(ShopTest, AGeneOfNoUseInAFightOrACommonOneIsRefreshedNotRerolled) {
    u->PlayerWeapon().WeaponIdList = {1, kLaser};
    u->PlayerWeapon().UseWeaponList = {kLaser};
    // Every slot gets a value of exactly 21, so no value is weak enough to reroll and only the
    // genes in slots 2 and 4 give a reason to spend.
    for (int32_t slot = 0; slot < 6; ++slot)
        Gene(slot, slot == 2 ? kDiamondSense : (slot == 4 ? kAttackCommon : kAttackHigh), kGoodValue);
    Wallet(1'000'000, 10'000);
    const auto bought = AutoCareer::Spend();
    const TalentData& t = u->PlayerProperty();
    // `rfind` with position 0 can match only at the start of the text, so this asks whether an
    // entry begins with "gene refresh".
    EXPECT_TRUE(std::any_of(bought.begin(), bought.end(),
                            [](const std::string& b) { return b.rfind("gene refresh", 0) == 0; }));
    for (int32_t slot = 0; slot < 6; ++slot) {
        // Slots 2 and 4 are skipped because a refresh may put another gene there; the check is
        // that the other four came through it unchanged.
        if (slot != 2 && slot != 4) {
            EXPECT_EQ(t.TalentIdList[size_t(slot)], kAttackHigh) << "locked while 2 and 4 were refreshed";
        }
    }
}

}  // namespace
