/*
 * Checks how the command line is parsed: number options refuse values that are not finite, and
 * --today accepts only a date that exists. A refusal gives no result and leaves a message in the
 * error text.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

// Every number option refuses what no range check can catch by comparing.
TEST(CommandLine, NumberOptionsRefuseNanAndInfinity) {
    for (const char* option : {"--seconds", "--frames", "--width", "--seed", "--start-level", "--test-kill-enemies"}) {
        // 1e999 is written like a normal number but is too large for a double, so it would become
        // infinity.
        for (const char* value : {"nan", "NAN", "inf", "-inf", "1e999"}) {
            std::string error;
            EXPECT_FALSE(ParseCommandLine({option, value}, error).has_value()) << option << " " << value;
            EXPECT_NE(error.find("is not a valid"), std::string::npos) << error;
        }
    }
}

TEST(CommandLine, NumberOptionsTakeValuesInTheirRange) {
    std::string error;
    auto cl = ParseCommandLine({"--seconds", "2.5", "--frames", "30", "--width", "640"}, error);
    ASSERT_TRUE(cl.has_value()) << error;
    EXPECT_EQ(cl->seconds, 2.5);
    EXPECT_EQ(cl->frames, 30);
    EXPECT_EQ(cl->width, 640);
}

TEST(CommandLine, TodayTakesOnlyARealCalendarDate) {
    std::string error;
    auto cl = ParseCommandLine({"--today", "2026-02-28", "--gm-panel"}, error);
    ASSERT_TRUE(cl.has_value()) << error;
    ASSERT_TRUE(cl->today.has_value());
    EXPECT_EQ(cl->today->Year(), 2026);
    EXPECT_EQ(cl->today->Month(), 2);
    EXPECT_EQ(cl->today->Day(), 28);
    EXPECT_TRUE(cl->gmPanel);
    // The first two have the right shape but name a day and a month that do not exist. The others
    // fail on shape, trailing text or being empty.
    for (const char* bad : {"2026-02-30", "2026-13-01", "26-1-1x", "2026-01-01x", "tomorrow", ""}) {
        EXPECT_FALSE(ParseCommandLine({"--today", bad}, error).has_value()) << bad;
        EXPECT_NE(error.find("--today"), std::string::npos) << error;
    }
    EXPECT_FALSE(ParseCommandLine({}, error)->today.has_value()) << "the real date unless asked";
}
