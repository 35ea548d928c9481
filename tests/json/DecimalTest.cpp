/*
 * Checks Decimal, a number kept as an exact fraction, so that values written in decimal give the
 * results a person would work out by hand. Doubles and text are turned into fractions, arithmetic
 * keeps them exact, and rounding or ToString comes last. A step that cannot be represented clears
 * IsExact instead of failing.
 */
#include "engine/json/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using engine::Decimal;

namespace {

TEST(Decimal, TableValuesMeanTheirDecimalDigits) {
    // In binary 1.1 x 100 is 110.00000000000001 and rounds up to 111.
    ASSERT_EQ(std::ceil(1.1 * 100), 111.0);
    // FromDouble takes 1.1 as 11/10, not as the nearby binary value, so the product is exactly 110
    // and Ceiling adds nothing.
    EXPECT_EQ((Decimal::FromDouble(1.1) * 100).Ceiling(), 110);
    EXPECT_EQ((Decimal::FromDouble(0.1) + Decimal::FromDouble(0.2)).ToString(), "0.3");
    EXPECT_EQ((Decimal::FromDouble(1.15) - 1).ToString(), "0.15");
    EXPECT_EQ((Decimal(37) * Decimal::FromDouble(1.05)).Ceiling(), 39);  // 38.85
    EXPECT_EQ((Decimal(20) * Decimal::FromDouble(1.05)).Ceiling(), 21);  // exactly 21
}

TEST(Decimal, RoundingDirections) {
    struct Case {
        const char* text;
        int64_t ceiling, floor, truncate;
    };
    // Negative values tell the three apart: -2.5 gives -2 for ceiling, -3 for floor and -2 for
    // truncate.
    const Case cases[] = {
        {"2.5", 3, 2, 2}, {"-2.5", -2, -3, -2}, {"7", 7, 7, 7},
        {"-7", -7, -7, -7}, {"0.000001", 1, 0, 0}, {"-0.000001", 0, -1, 0},
    };
    for (const auto& c : cases) {
        auto d = Decimal::Parse(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->Ceiling(), c.ceiling) << c.text;
        EXPECT_EQ(d->Floor(), c.floor) << c.text;
        EXPECT_EQ(d->Truncate(), c.truncate) << c.text;
    }
}

TEST(Decimal, ParseAcceptsPlainAndExponentFormsOnly) {
    struct Case {
        const char* text;
        const char* value;  // nullptr = rejected
    };
    // ToString drops the plus sign, trailing zeros and the exponent, so "+3.10" comes back as
    // "3.1".
    const Case cases[] = {
        {"12", "12"},   {"-0.25", "-0.25"}, {"+3.10", "3.1"}, {"1.5e-3", "0.0015"},
        {"2E2", "200"}, {".5", "0.5"},      {"1.", "1"},      {"", nullptr},
        {"-", nullptr}, {"1e", nullptr},    {"1.2.3", nullptr}, {"abc", nullptr},
        {" 1", nullptr},
    };
    for (const auto& c : cases) {
        auto d = Decimal::Parse(c.text);
        EXPECT_EQ(d.has_value(), c.value != nullptr) << c.text;
        if (d && c.value) {
            EXPECT_EQ(d->ToString(), c.value) << c.text;
        }
    }
}

TEST(Decimal, ArithmeticIsExactOnFractions) {
    Decimal third = Decimal(1) / Decimal(3);
    EXPECT_EQ(third * 3, Decimal(1));
    EXPECT_TRUE(third.IsExact());
    // A third has no finite decimal form, so it prints as a fraction, while 6 / -4 reduces to -3/2
    // and prints as -1.5.
    EXPECT_EQ(third.ToString(), "1/3");
    EXPECT_LT(Decimal::FromDouble(0.3), Decimal::FromDouble(0.30000001));
    EXPECT_EQ(Decimal::Fraction(6, -4).ToString(), "-1.5");
}

TEST(Decimal, OverflowAndDivisionByZeroAreFlagged) {
    Decimal huge(INT64_MAX);
    EXPECT_FALSE((huge * 10).IsExact());
    EXPECT_FALSE((huge + huge).IsExact());
    EXPECT_FALSE((Decimal(1) / Decimal(0)).IsExact());
    // The largest value itself is fine; the flag drops only when a result does not fit.
    EXPECT_TRUE((huge * 1).IsExact());
    // Flag sticks through later steps.
    EXPECT_FALSE(((huge * 10) * 0 + 1).IsExact());
}

}  // namespace
