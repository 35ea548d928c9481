/*
 * Checks the help for enemies that cannot get at the hero: ClearShot tests the line between two
 * points, PreferClearShots thins out a list of spawn points, and an enemy left without a clear
 * line for too long is moved to a spawn point. Hidden builds the blocked case, and the tests then
 * set the spawn points and let time pass.
 */
#include "EnemiesFixture.h"
#include "game/enemies/OpenGround.h"

using engine::Vec3;

namespace {
class OpenGroundTest : public EnemiesTest {
protected:
    // A barrier at z = 6 between the hero (at the origin) and the enemy, who
    // is held where it stands: out of every shot until something moves it.
    EnemyObj* Hidden() {
        EXPECT_NE(engine::Templates::Instantiate("barrier"), nullptr);
        // With walking switched off, a change of position can only come from the move to open
        // ground.
        Config::canEnemyMove = false;
        EnemiesTest::Frame();  // the physics index sees the barrier
        return Spawn(0, Vec3(0, 0, 12));
    }
};
}  // namespace

TEST_F(OpenGroundTest, ClearShotSeesTheBarrier) {
    Hidden();
    EXPECT_FALSE(OpenGround::ClearShot(Vec3(0, 0, 12), Vec3(0)));
    EXPECT_TRUE(OpenGround::ClearShot(Vec3(20, 0, 0), Vec3(0)));
}

TEST_F(OpenGroundTest, AnEnemyOutOfReachMovesToOpenGroundAfterTheLimit) {
    EnemyObj* e = Hidden();
    // From the enemy at z = 12 the blocked point is the closest at 18 units, against 21.6 and 27.7
    // for the others, so distance alone would pick the wrong one.
    EnemyManager::spawnpos = {Vec3(0, 0, 30), Vec3(18, 0, 0), Vec3(-25, 0, 0)};
    Seconds(OpenGround::kOutOfReachSeconds - 1);
    EXPECT_NEAR(e->transform->position().z, 12, 1e-3) << "too early to move";
    // Ends one second past the limit.
    Seconds(2);
    const Vec3 p = e->transform->position();
    EXPECT_NEAR(p.x, 18, 1e-3) << "the nearest spawn point with a clear shot, not the one behind the barrier";
    EXPECT_NEAR(p.z, 0, 1e-3);
}

TEST_F(OpenGroundTest, AnEnemyInTheOpenStaysWhereItIs) {
    Config::canEnemyMove = false;
    EnemyObj* e = Spawn(0, Vec3(10, 0, 0));
    EnemyManager::spawnpos = {Vec3(0, 0, 30), Vec3(18, 0, 0)};
    Seconds(OpenGround::kOutOfReachSeconds + 2);
    EXPECT_NEAR(e->transform->position().x, 10, 1e-3);
}

TEST_F(OpenGroundTest, SpawnPointsWithAClearShotComeFirst) {
    Hidden();
    std::vector<Vec3> points = {Vec3(0, 0, 20), Vec3(20, 0, 0), Vec3(-20, 0, 0)};
    OpenGround::PreferClearShots(points, Vec3(0));
    // The blocked point is removed, not just moved to the back, since two clear ones remain.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], Vec3(20, 0, 0));
    std::vector<Vec3> one = {Vec3(0, 0, 20), Vec3(20, 0, 0)};
    OpenGround::PreferClearShots(one, Vec3(0));
    EXPECT_EQ(one.size(), 2u) << "a single clear point would send every enemy down one road";
}
