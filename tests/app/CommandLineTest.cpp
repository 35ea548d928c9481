#include <gtest/gtest.h>

#include "app/CommandLine.h"

// Every number option refuses what no range check can catch by comparing.
TEST(CommandLine, NumberOptionsRefuseNanAndInfinity) {
    for (const char* option : {"--seconds", "--frames", "--width", "--seed", "--start-level", "--test-kill-enemies"}) {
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
