/*
 * Pins the settlement arithmetic on its own, without panels. Bonus rows and talents turn into
 * multipliers, passed levels turn into diamond sums, and Gold and Diamonds combine them into whole
 * amounts. The work is done in exact decimals and rounded up once at the end, so one unit of error
 * would be money wrongly paid.
 */
#include <gtest/gtest.h>

#include "game/profile/ProfileRecords.h"
#include "game/tables/Table.h"
#include "game/ui/SettleReward.h"

namespace {

using engine::Decimal;

// Quantity is the threshold a value has to exceed, and Multiple is the factor that then applies.
Account Row(int32_t id, int32_t type, int32_t quantity, double multiple) {
    Account a;
    a.Id = id;
    a.Type = type;
    a.Quantity = quantity;
    a.Multiple = multiple;
    return a;
}

Basic Level(int32_t basic, int32_t high) {
    Basic b;
    b.RCoinsBasic = basic;
    b.RCoinsHigh = high;
    return b;
}

}  // namespace

// Rows are passed in rising order of threshold. A value of exactly 10 is not above the second row,
// so it still earns 1.2 from the first, while 12 earns 1.5.
TEST(SettleRewardTest, MultiplierIsTheLastRowStrictlyBelowTheValue) {
    const Account a = Row(1, 1, 5, 1.2), b = Row(2, 1, 10, 1.5);
    const std::vector<const Account*> rows{&a, &b};
    struct Case {
        double value;
        Decimal expected;
    } cases[] = {
        {0, 1}, {5, 1}, {5.5, Decimal::Fraction(6, 5)}, {10, Decimal::Fraction(6, 5)}, {12, Decimal::Fraction(3, 2)},
    };
    for (const Case& c : cases) EXPECT_EQ(SettleReward::Addition(rows, c.value), c.expected) << "value " << c.value;
    EXPECT_EQ(SettleReward::Addition({}, 100), Decimal(1)) << "no rows: no bonus";
}

TEST(SettleRewardTest, GoldAndDiamondsRoundUpOnceAtTheEndInExactArithmetic) {
    const Decimal one = 1;
    struct Case {
        int32_t kills;
        Decimal k, t, n;
        int32_t doubled;
        int64_t gold;
    } gold[] = {
        {120, Decimal::Fraction(3, 2), one, one, 1, 180},
        {120, Decimal::Fraction(3, 2), one, one, 2, 360},
        // 100 x 1.1 x 1.1 is 121 exactly; in binary floating point it is a
        // hair above and would round up to 122.
        {100, Decimal::FromDouble(1.1), Decimal::FromDouble(1.1), one, 1, 121},
        {36, Decimal::FromDouble(1.1), one, one, 1, 40},
        {7, Decimal::FromDouble(1.05), one, Decimal::FromDouble(1.2), 1, 9},
        {0, Decimal::Fraction(3, 2), one, one, 2, 0},
    };
    // 7 x 1.05 x 1.2 is 8.82 and pays 9. Rounding after each factor would give 8, then 9.6, and so
    // pay 10. Likewise 36 x 1.1 is 39.6 and pays 40.
    for (const Case& c : gold)
        EXPECT_EQ(SettleReward::Gold(c.kills, c.k, c.t, c.n, c.doubled), c.gold) << c.kills << " kills";

    // Base and high diamonds are added before the bonus: (30 + 10) x 1.1 = 44, or 88 when doubled.
    EXPECT_EQ(SettleReward::Diamonds(30, 10, Decimal::FromDouble(1.1), 1), 44);
    EXPECT_EQ(SettleReward::Diamonds(30, 10, Decimal::FromDouble(1.1), 2), 88);
    EXPECT_EQ(SettleReward::Diamonds(100, 0, Decimal::FromDouble(1.1), 1), 110) << "exact, not 111";
}

TEST(SettleRewardTest, LevelSumsStopAtTheLevelsActuallyPassed) {
    const Basic l1 = Level(10, 5), l2 = Level(20, 5);
    const std::vector<const Basic*> passed{&l1, &l2};
    EXPECT_EQ(SettleReward::BaseDiamonds(passed, 2), 30);
    EXPECT_EQ(SettleReward::HighDiamonds(passed, 2), 10);
    // The list holds two levels but only one was passed, so the second level's 20 is left out.
    EXPECT_EQ(SettleReward::BaseDiamonds(passed, 1), 10);
    EXPECT_EQ(SettleReward::BaseDiamonds(passed, 0), 0);
    // After the final boss the level is one past the list: no read past its end.
    EXPECT_EQ(SettleReward::BaseDiamonds(passed, 3), 30);
    EXPECT_EQ(SettleReward::HighDiamonds(passed, 3), 10);
    // A negative level counts as none passed.
    EXPECT_EQ(SettleReward::BaseDiamonds(passed, -1), 0);
}

TEST(SettleRewardTest, TalentMultiplierAddsEachOwnedTalentsBonusOfThatType) {
    // The talent table is shared by the whole process, so it is emptied before and after to keep
    // rows from leaking between tests.
    Table::Clear();
    Talent gold7;
    gold7.Id = 1;
    gold7.Type = 7;
    // One multiplier per value index; the part above 1 is the bonus that gets added.
    gold7.Increase = {1.05, 1.1, 1.15};
    Talent dia4 = gold7;
    dia4.Id = 2;
    dia4.Type = 4;
    Talent other = gold7;
    other.Id = 3;
    other.Type = 5;
    TalentTable::SetRows({gold7, dia4, other});

    TalentData t;
    // The two lists run in parallel: entry i pairs a talent id with its value index. Id 99 has no
    // row in the table and has to be skipped.
    t.TalentIdList = {1, 1, 2, 3, 99};
    t.TalentIndexList = {1, 0, 2, 2, 0};
    // Talent 1 is owned twice, at index 1 (1.1) and index 0 (1.05). Multiplying them would give
    // 1.155 instead of 1.15.
    EXPECT_EQ(SettleReward::TalentAddition(t, 7), Decimal::FromDouble(1.15)) << "1 + 0.1 + 0.05";
    EXPECT_EQ(SettleReward::TalentAddition(t, 4), Decimal::FromDouble(1.15));
    EXPECT_EQ(SettleReward::TalentAddition(t, 8), Decimal(1)) << "none of that type";
    // The row has three values, so index 7 must be ignored, not read.
    t.TalentIndexList = {7};
    t.TalentIdList = {1};
    EXPECT_EQ(SettleReward::TalentAddition(t, 7), Decimal(1)) << "a value index past the row adds nothing";
    Table::Clear();
}
