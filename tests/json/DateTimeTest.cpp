/*
 * Checks DateTime as a calendar value: its fixed text form, its day arithmetic and the limits of
 * its range. Parse and FromParts give an optional that is empty for an invalid date, while Format
 * always writes the one form that Parse accepts. Several tests therefore use a round trip through
 * text as their check.
 */
#include "engine/json/DateTime.h"

#include <gtest/gtest.h>

using engine::DateTime;

namespace {

TEST(DateTime, DefaultIsTheFirstDayOfYearOne) {
    EXPECT_EQ(DateTime().Format(), "01/01/0001 00:00:00");
    EXPECT_EQ(DateTime::Parse("01/01/0001 00:00:00"), DateTime());
}

TEST(DateTime, ParsesOnlyTheExactSavedForm) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The rejected texts cover impossible dates (2023 has no February 29), fields out of range,
    // missing padding, a missing time, another field order, a trailing space, a letter among the
    // digits and year 0.
    const Case cases[] = {
        {"02/29/2024 13:05:09", true},  {"12/31/9999 23:59:59", true},
        {"02/29/2023 00:00:00", false}, {"13/01/2020 00:00:00", false},
        {"00/10/2020 00:00:00", false}, {"04/31/2020 00:00:00", false},
        {"01/01/2020 24:00:00", false}, {"01/01/2020 00:60:00", false},
        {"1/1/2020 00:00:00", false},   {"01/01/2020", false},
        {"2020-01-01 00:00:00", false}, {"01/01/2020 00:00:00 ", false},
        {"0a/01/2020 00:00:00", false}, {"01/01/0000 00:00:00", false},
    };
    for (const auto& c : cases) {
        auto d = DateTime::Parse(c.text);
        EXPECT_EQ(d.has_value(), c.valid) << c.text;
        if (d) {
            EXPECT_EQ(d->Format(), c.text);
        }
    }
}

TEST(DateTime, CalendarFieldsSurviveFormatAcrossTheWholeRange) {
    // Every 13th day from year 1 to 9999: parse(format(d)) == d and the
    // fields advance one day at a time without gaps.
    DateTime d;
    DateTime end = DateTime::MaxValue();
    while (d < end) {
        auto back = DateTime::Parse(d.Format());
        ASSERT_TRUE(back) << d.Format();
        ASSERT_EQ(*back, d);
        DateTime next = d.AddDays(1);
        if (next.Day() != 1) {
            ASSERT_EQ(next.Day(), d.Day() + 1) << d.Format();
        } else if (d < end.AddDays(-1)) {
            // For December this expects 12 % 12 + 1 = 1, and for other months the next number.
            ASSERT_TRUE(next.Month() == d.Month() % 12 + 1) << d.Format();
        }
        // The extra 3607 seconds are 1 hour and 7 seconds, so the time of day varies along the
        // walk as well as the date.
        d = d.AddDays(13).AddSeconds(3607);
    }
}

TEST(DateTime, AddDaysCrossesMonthsYearsAndLeapDays) {
    // Dereferences the optional unchecked, so pass it only dates that exist.
    auto at = [](int y, int m, int d) { return *DateTime::FromParts(y, m, d, 8, 30, 0); };
    EXPECT_EQ(at(2024, 1, 31).AddDays(1), at(2024, 2, 1));
    EXPECT_EQ(at(2024, 2, 28).AddDays(1), at(2024, 2, 29));
    EXPECT_EQ(at(2023, 2, 28).AddDays(1), at(2023, 3, 1));
    EXPECT_EQ(at(2023, 12, 31).AddDays(1), at(2024, 1, 1));
    EXPECT_EQ(at(2024, 3, 1).AddDays(-1), at(2024, 2, 29));
    // 1900 divides by 100 but not by 400 and has no leap day; 2000 divides by 400 and has one.
    EXPECT_EQ(at(1900, 2, 28).AddDays(1), at(1900, 3, 1));
    EXPECT_EQ(at(2000, 2, 28).AddDays(1), at(2000, 2, 29));
    // Steps past either end of the range stop at that end instead of wrapping.
    EXPECT_EQ(DateTime().AddDays(-5), DateTime());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
}

TEST(DateTime, DaysSinceCountsMidnightsNotHours) {
    auto a = *DateTime::FromParts(2024, 5, 1, 23, 59, 0);
    auto b = *DateTime::FromParts(2024, 5, 2, 0, 1, 0);
    EXPECT_EQ(b.DaysSince(a), 1);
    EXPECT_EQ(a.DaysSince(b), -1);
    // 2023 full years give 2023 * 365 + 490 leap days = 738885, and May 2 is 122 days after
    // January 1: 739007 in all.
    EXPECT_EQ(b.DaysSince(DateTime()), 739007);
    EXPECT_EQ(a.Date().Format(), "05/01/2024 00:00:00");
}

TEST(DateTime, DayOfWeekMatchesKnownDates) {
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1)->DayOfWeek(), 1);   // Monday
    EXPECT_EQ(DateTime::FromParts(2000, 1, 1)->DayOfWeek(), 6);   // Saturday
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->DayOfWeek(), 4);   // Thursday
}

TEST(DateTime, NowIsAPlausibleLocalDate) {
    DateTime now = DateTime::Now();
    EXPECT_GE(now.Year(), 2024);
    // The text stops at whole seconds, so this holds only if Now carries no smaller part.
    EXPECT_EQ(DateTime::Parse(now.Format()), now);
}

}  // namespace
