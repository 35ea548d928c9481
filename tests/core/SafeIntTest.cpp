/*
 * Checks that AddClamped returns the plain sum while it fits in int32_t and the nearest limit when
 * it does not.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SafeInt.h"

// Stored and table values add without a signed overflow.
TEST(SafeInt, AddClampedStopsAtTheLimits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(engine::AddClamped(2, 3), 5);
    EXPECT_EQ(engine::AddClamped(kMax, 1), kMax);
    EXPECT_EQ(engine::AddClamped(kMin, -1), kMin);
    // The second argument must keep its 64 bits: cut down to 32, this maximum would become -1.
    EXPECT_EQ(engine::AddClamped(0, std::numeric_limits<int64_t>::max()), kMax);
    EXPECT_EQ(engine::AddClamped(5, std::numeric_limits<int64_t>::min()), kMin);
    EXPECT_EQ(engine::AddClamped(kMax, -1), kMax - 1);
}
