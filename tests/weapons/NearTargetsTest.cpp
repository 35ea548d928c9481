// The flat cell index behind projectile hit tests: it must list exactly the
// targets a walk over the whole crowd would hit, each once, in the same order
// (last in the list first).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/combat/WeaponTargets.h"

using engine::Vec3;

namespace {
class NearTargets : public ::testing::Test {
protected:
    void SetUp() override {
        WeaponTargets::Reset();
        engine::Time::Reset();
        WeaponTargets::Gather = [this](std::vector<WeaponTargets::Target>& out) {
            for (const auto& t : crowd) out.push_back(t);
        };
    }
    void TearDown() override { WeaponTargets::Reset(); }

    void Add(Vec3 pos, float radius) {
        crowd.push_back({nullptr, pos, radius});
        WeaponTargets::Invalidate();
    }

    // What a walk from the back of the whole list hits at p.
    std::vector<uint32_t> Walk(const Vec3& p, float reach) const {
        std::vector<uint32_t> hit;
        for (uint32_t i = uint32_t(crowd.size()); i-- > 0;)
            if (engine::DistanceXZ(p, crowd[i].pos) < crowd[i].radius + reach) hit.push_back(i);
        return hit;
    }

    // What the index says a projectile at p touches.
    std::vector<uint32_t> Touched(const Vec3& p, float reach) const {
        std::vector<uint32_t> near;
        WeaponTargets::Near(p, reach, near);
        return near;
    }

    std::vector<WeaponTargets::Target> crowd;
};
}  // namespace

TEST_F(NearTargets, ACrowdOfMixedSizesGivesTheSameHitsAsTheWholeWalk) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> place(-60, 60), size(0.3f, 3.0f);
    for (int i = 0; i < 400; ++i) Add(Vec3(place(rng), 0, place(rng)), size(rng));
    Add(Vec3(5, 0, 5), 8.0f);  // a boss far wider than the rest
    for (int q = 0; q < 2000; ++q) {
        const Vec3 p(place(rng), 1, place(rng));
        for (float reach : {0.0f, 1.5f}) ASSERT_EQ(Touched(p, reach), Walk(p, reach)) << "at query " << q;
    }
}

TEST_F(NearTargets, EdgesOfCellsAndFarPlacesMissNoTarget) {
    // Targets on cell boundaries, on both sides of zero, and far out.
    for (float x : {-2.0f, -1.0f, -0.0f, 0.0f, 1.0f, 2.0f}) Add(Vec3(x, 0, -x), 1.0f);
    Add(Vec3(1e7f, 0, -1e7f), 1.0f);
    Add(Vec3(-3e9f, 0, 3e9f), 1.0f);
    const Vec3 queries[] = {Vec3(-0.999f, 0, 0.999f), Vec3(0.0f, 0, 0.0f), Vec3(1.999f, 0, -1.0f),
                            Vec3(-2.9f, 0, 2.0f),     Vec3(1e7f + 0.5f, 0, -1e7f), Vec3(-3e9f, 0, 3e9f)};
    for (const Vec3& p : queries) EXPECT_EQ(Touched(p, 0), Walk(p, 0)) << p.x << ", " << p.z;
}

TEST_F(NearTargets, ATargetThatReachesEverywhereIsAlwaysACandidateAndOneWithNoPlaceNever) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    Add(Vec3(0, 0, 0), 0.5f);
    Add(Vec3(500, 0, 500), inf);
    Add(Vec3(nan, 0, 0), 5.0f);
    EXPECT_EQ(Touched(Vec3(-300, 0, 40), 0), (std::vector<uint32_t>{1}));
    EXPECT_EQ(Touched(Vec3(0.2f, 0, 0), 0), (std::vector<uint32_t>{1, 0}));
    std::vector<uint32_t> near{7};
    WeaponTargets::Near(Vec3(nan, 0, 0), 0, near);
    EXPECT_TRUE(near.empty()) << "a projectile with no place touches nothing";
}

TEST_F(NearTargets, TheIndexFollowsTheCrowdFromOneStepToTheNext) {
    Add(Vec3(0, 0, 0), 1.0f);
    EXPECT_EQ(Touched(Vec3(0.5f, 0, 0), 0), (std::vector<uint32_t>{0}));
    crowd[0].pos = Vec3(30, 0, 30);  // the crowd moved on; the game clock moves with it
    engine::Time::time += 0.02;
    EXPECT_TRUE(Touched(Vec3(0.5f, 0, 0), 0).empty());
    EXPECT_EQ(Touched(Vec3(30, 0, 30.5f), 0), (std::vector<uint32_t>{0}));
}
