/*
 * Checks how StepAccumulator turns frame times into whole fixed steps: Advance returns the steps
 * now owed and keeps the rest for the next call.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"

using engine::StepAccumulator;

TEST(StepAccumulator, SixtyHertzFramesOweOneStepMostFrames) {
    StepAccumulator acc(0.02f);
    int total = 0;
    for (int i = 0; i < 60; ++i) total += acc.Advance(1.0f / 60.0f);
    EXPECT_EQ(total, 50);  // one second of 0.02 s steps
}

TEST(StepAccumulator, LongFrameOwesSeveralStepsAndZeroFrameNone) {
    struct Case {
        float frame;
        int steps;
    };
    for (Case c : {Case{0.0f, 0}, Case{0.019f, 0}, Case{0.02f, 1}, Case{0.1f, 5}, Case{0.2f, 10}}) {
        StepAccumulator acc(0.02f);
        EXPECT_EQ(acc.Advance(c.frame), c.steps) << "frame " << c.frame;
    }
}

TEST(StepAccumulator, RemainderCarriesToNextFrame) {
    StepAccumulator acc(0.02f);
    EXPECT_EQ(acc.Advance(0.015f), 0);
    // 0.015 + 0.015 = 0.03, which pays for one step of 0.02 and leaves 0.01.
    EXPECT_EQ(acc.Advance(0.015f), 1);
    EXPECT_NEAR(acc.Remainder(), 0.01f, 1e-5f);
}
