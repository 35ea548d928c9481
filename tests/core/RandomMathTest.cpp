/*
 * Pins down number rules that other code can build on: the bounds of random ranges, replay from a
 * seed, the direction of rotations and the rounding of halves.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Random, IntegerRangeIsHalfOpenAndFloatRangeClosed) {
    Random::Seed(3);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // Whole-number arguments pick the half-open form, so only 365 to 369 may appear. With five
        // values and 2000 draws, missing the lowest one is practically impossible.
        const int v = Random::Range(365, 370);
        ASSERT_GE(v, 365);
        ASSERT_LT(v, 370);
        sawLow |= v == 365;
        const float f = Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, SameSeedSameSequence) {
    Random::Seed(42);
    const int a = Random::Range(0, 1000000);
    const float b = Random::Range(-3.0f, 3.0f);
    // Seeding again must replay both draws, in the same order and with the same ranges.
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
    EXPECT_EQ(Random::Range(-3.0f, 3.0f), b);
}

TEST(Math, YawTurnsForwardTowardRight) {
    const Vec3 f = QuatFromEuler(Vec3(0, 90, 0)) * Vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
}

TEST(Math, EulerRoundTrip) {
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(45, 0, 0), Vec3(350, 120, 5)}) {
        // The angles may come back as a different triple for the same rotation, so the quaternions
        // are compared. The absolute value is needed because q and -q are the same rotation.
        const Vec3 back = EulerFromQuat(QuatFromEuler(e));
        const Quat a = QuatFromEuler(e), b = QuatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Math, LookRotationFacesDirection) {
    const Vec3 dir = Normalized(Vec3(1, 0, 1));
    const Vec3 f = LookRotation(dir) * Vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(f, dir), 1.0f, 1e-5f);
    // Equal x and z parts lie halfway between forward and right, hence 45 degrees.
    EXPECT_NEAR(EulerFromQuat(LookRotation(dir)).y, 45.0f, 1e-3f);
}

// Only exact halves go to the even neighbour; 2.6 simply rounds to the nearest whole number.
TEST(Math, RoundHalfEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.6), 3);
}
