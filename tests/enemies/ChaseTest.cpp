/*
 * Runs enemies of the first kind towards the hero at the origin and watches their paths frame by
 * frame. Most tests load the room first, because an enemy with no walls around it does not set
 * off. The barrier, the movement switch and a crowd are then added one at a time to see what stops
 * or bends the walk.
 */
#include <cmath>

#include "EnemiesFixture.h"

using engine::Vec3;

namespace {
class Chase : public EnemiesTest {
protected:
    // A failed ASSERT leaves only this method: the calling test is marked as failed but still runs
    // on.
    void Room() { ASSERT_NE(engine::Templates::Instantiate("room"), nullptr); }
};
}  // namespace

TEST_F(Chase, EnemyInAWalledRoomWalksToTheHeroAndStopsInReach) {
    Room();
    EnemyObj* e = Spawn(0, Vec3(8, 0, 20));
    float closest = 1e9f;
    // At most 20 seconds of 64 frames each; the loop ends early at the first hit on the hero.
    for (int i = 0; i < 64 * 20 && heroHits == 0; ++i) {
        Frame();
        closest = std::min(closest, engine::DistanceXZ(e->transform->position(), Vec3(0)));
    }
    EXPECT_GT(heroHits, 0);
    EXPECT_LE(e->lentoEnd, e->AtkRange);
    EXPECT_GT(closest, 0.3f);  // it stops at reach, not on top of him
    EXPECT_NEAR(e->transform->position().y, 0, 1e-3);
}

TEST_F(Chase, EnemyWithNothingBesideItNeverStartsWalking) {
    // No walls: the side probe never finds anything, so it keeps waiting.
    EnemyObj* e = Spawn(0, Vec3(0, 0, 20));
    Seconds(3);
    EXPECT_NEAR(e->transform->position().z, 20, 1e-3);
    // The flag is true although no wall stands near, so do not read it as a finding of the side
    // probe.
    EXPECT_TRUE(e->isThereAnyThing);
}

TEST_F(Chase, EnemyNeverWalksThroughAWallInItsWay) {
    Room();
    ASSERT_NE(engine::Templates::Instantiate("barrier"), nullptr);
    EnemyObj* e = Spawn(0, Vec3(0, 0, 12));
    for (int i = 0; i < 64 * 15; ++i) {
        Frame();
        const Vec3 p = e->transform->position();
        // The capsule (radius 0.4) never overlaps the 4 x 1 barrier at z = 6.
        const float dx = std::max(std::fabs(p.x) - 2.0f, 0.0f), dz = std::max(std::fabs(p.z - 6) - 0.5f, 0.0f);
        ASSERT_GT(std::sqrt(dx * dx + dz * dz), 0.38f) << "frame " << i << " at " << p.x << ", " << p.z;
    }
}

TEST_F(Chase, StoppedEnemiesStandStill) {
    Room();
    Config::canEnemyMove = false;
    EnemyObj* e = Spawn(0, Vec3(5, 0, 15));
    Seconds(2);
    EXPECT_NEAR(e->transform->position().z, 15, 1e-3);
    // The same enemy now sets off, which shows that the switch alone had held it.
    Config::canEnemyMove = true;
    Seconds(2);
    EXPECT_LT(e->transform->position().z, 14);
}

TEST_F(Chase, CrowdDoesNotWalkThroughEachOther) {
    Room();
    std::vector<EnemyObj*> crowd;
    // Starts them 4 apart, from x = -10 to x = 10, all drawn to the same point.
    for (int i = 0; i < 6; ++i) crowd.push_back(Spawn(0, Vec3(-10 + 4.0f * i, 0, 20)));
    Seconds(10);
    for (size_t i = 0; i < crowd.size(); ++i)
        for (size_t j = i + 1; j < crowd.size(); ++j)
            EXPECT_GT(engine::DistanceXZ(crowd[i]->transform->position(), crowd[j]->transform->position()), 0.6f);
}
