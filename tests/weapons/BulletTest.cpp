/*
 * Flies projectiles against fake enemies and walls and checks hits, damage, life steal and the
 * moment they leave. A test places its targets, calls Launch with a gun index, start point,
 * heading in degrees (0 is +z, 90 is +x), range and speed, then advances with Step. One step is
 * 0.02 s, so a bullet of speed 10 covers 0.2 in it, and the step counts below follow from that.
 * Frames advances frame time instead, which the energy ball's fade depends on.
 */
#include "tests/weapons/WeaponFixture.h"

using engine::Vec3;

namespace {
class Projectiles : public WeaponWorld {
protected:
    void SetUp() override {
        WeaponWorld::SetUp();
        Stats(0.1f, 10, 1, 100, 10);
    }
};
}  // namespace

TEST_F(Projectiles, PiercingHitsEveryEnemyOverlappedInOneStepAndNeverTwice) {
    struct Case {
        const char* what;
        int pierce;
        std::vector<float> enemyZ;  // enemies on the flight line, radius 0.5
        std::vector<int> hits;
    } cases[] = {
        // The bullet moves 0.2 a step: enemies 0.05 apart overlap it together.
        {"two in one step, pierce 1", 1, {1.0f, 1.05f}, {1, 1}},
        {"two a step apart, pierce 1", 1, {1.0f, 3.0f}, {1, 0}},
        {"pierce 3 stops in the third", 3, {1.0f, 3.0f, 5.0f, 7.0f}, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        enemies.clear();
        // Ends projectiles still in flight, so none from the previous case can hit this one's
        // enemies.
        MonoBase::Instance->ReSetUpdate();
        for (float z : c.enemyZ) AddEnemy(Vec3(0, 0, z));
        profile->SetAtkPenetrateCount(c.pierce);
        Bullet* b = Launch(0, Vec3(0), 0, 10, 10);
        // 60 steps cover 12 units, more than the range of 10, so the bullet has left even if it
        // pierced everything.
        Step(60);
        std::vector<int> hits;
        for (auto& e : enemies) hits.push_back(e->hits);
        EXPECT_EQ(hits, c.hits) << c.what;
        EXPECT_TRUE(b->exit) << c.what;
    }
}

TEST_F(Projectiles, ALargeEnemyIsHitOnceWhileTheBulletCrossesIt) {
    FakeEnemy& big = AddEnemy(Vec3(0, 0, 2), 1.5f);
    // The enemy spans z = 0.5 to 3.5, about 15 steps of overlap. With five pierces to spare, only
    // the memory of whom it has hit keeps the count at one.
    profile->SetAtkPenetrateCount(5);
    Launch(0, Vec3(0), 0, 10, 10);
    Step(60);
    EXPECT_EQ(big.hits, 1);
}

TEST_F(Projectiles, DamageIsTheCriticalMultiplierTimesTheAttackAtHitTime) {
    FakeEnemy& e = AddEnemy(Vec3(0, 0, 2));
    Bullet* b = Launch(0, Vec3(0), 0, 10, 10);
    b->CritValue = 1.55f;
    b->Crit = true;
    b->SetDir(Vec3(0, 0, 1));
    profile->SetMCurrentAtk(77);  // changed after the launch
    Step(20);
    // 1.55 * 77 is 119.35, cut to 119. The attack is read at the hit, not at the launch.
    EXPECT_EQ(e.damage, int64_t(1.55 * 77));
    EXPECT_TRUE(e.lastCrit);
    EXPECT_EQ(e.lastDir, Vec3(0, 0, 1));
    ASSERT_EQ(stolen.size(), 1u);
    EXPECT_EQ(stolen[0], int64_t(1.55 * 77));  // a bullet's life steal follows the critical damage
}

TEST_F(Projectiles, CorpsesAwaitingRemovalNeitherTakeHitsNorStopTheBullet) {
    FakeEnemy& dead = AddEnemy(Vec3(0, 0, 1));
    dead.alive = false;
    FakeEnemy& next = AddEnemy(Vec3(0, 0, 3));
    Launch(0, Vec3(0), 0, 10, 10);
    Step(30);
    EXPECT_EQ(dead.hits, 0);
    EXPECT_EQ(next.hits, 1);
}

TEST_F(Projectiles, WallsAreProbedAlongTheFlightNotAlongTheOldFacing) {
    // The hero last walked toward -z, where a wall stands right behind him;
    // auto-aim turned him to +x, where the next wall is 3 away.
    PlayerCtrl::playdir = Vec3(0, 0, -1);
    // Probing along playdir would meet this wall 0.4 behind the hero and end the bullet at the
    // muzzle.
    walls.push_back({-5, -0.6f, 5, -0.4f});
    walls.push_back({3, -5, 3.2f, 5});
    FakeEnemy& beyond = AddEnemy(Vec3(4, 0, 0));
    Bullet* b = Launch(0, Vec3(0), 90, 10, 10);
    // 14 steps reach x = 2.8, just short of the wall at 3. Three more would carry the bullet to
    // 3.4, still before the enemy, whose near side is at 3.5.
    Step(14);
    EXPECT_FALSE(b->exit);
    EXPECT_GT(b->transform->position().x, 2.5f);
    Step(3);
    EXPECT_TRUE(b->exit);
    EXPECT_EQ(beyond.hits, 0);
    EXPECT_EQ(BulletFxCore::wallfxpool[0].index, 1);  // one wall effect went out
}

TEST_F(Projectiles, ABulletAtTheEndOfItsRangeLeavesAndNeverMovesAgain) {
    Bullet* b = Launch(0, Vec3(0), 0, 1, 10);
    // Five steps use up the range of 1; the sixth lets the bullet leave.
    Step(6);
    ASSERT_TRUE(b->exit);
    const Vec3 parked = b->transform->position();
    Step(5);
    EXPECT_EQ(b->transform->position(), parked);
    EXPECT_TRUE(Live().empty());
}

TEST_F(Projectiles, AHitPlacesTheGunsNextHitEffect) {
    AddEnemy(Vec3(0, 0, 1));
    Launch(0, Vec3(0), 0, 10, 10);
    Step(5);
    // The ring's first object went out for the hit; the next one is index 1.
    EXPECT_EQ(BulletFxCore::fxpool[0].index, 1);
}

TEST_F(Projectiles, GrenadeBlowsUpAtTheFirstTouchAndHitsEveryoneInTheBlastOnce) {
    FakeEnemy& touched = AddEnemy(Vec3(0, 0, 3));
    FakeEnemy& near = AddEnemy(Vec3(1.5f, 0, 3.5f));   // 2.1 from the blast point under the shell
    // From the same blast point, near z = 2, this one is about 3.2 away and out of reach.
    FakeEnemy& far = AddEnemy(Vec3(3.0f, 0, 3.0f));
    Bullet* shell = Launch(4, Vec3(0, 1, 0), 0, 10, 10);
    Step(40);
    EXPECT_TRUE(shell->exit);
    EXPECT_EQ(touched.hits, 1);
    EXPECT_EQ(near.hits, 1);
    EXPECT_EQ(far.hits, 0);
}

TEST_F(Projectiles, GrenadeExplodesAtTheEndOfItsRangeWithoutTouchingAnyone) {
    // Stands 1.5 to the side of the flight line with a radius of 0.3, so the shell passes without
    // touching it and only the blast at z = 4 can hit.
    FakeEnemy& byTheEnd = AddEnemy(Vec3(1.5f, 0, 4), 0.3f);
    Bullet* shell = Launch(4, Vec3(0, 1, 0), 0, 4, 10);
    Step(30);
    EXPECT_TRUE(shell->exit);
    EXPECT_EQ(byTheEnd.hits, 1);
}

TEST_F(Projectiles, GrenadeExplodesOnceAtAWall) {
    walls.push_back({-5, 2, 5, 2.2f});
    FakeEnemy& behindWall = AddEnemy(Vec3(0, 0, 3.0f), 0.3f);  // the blast ignores sight lines
    Bullet* shell = Launch(4, Vec3(0, 1, 0), 0, 10, 10);
    Step(40);
    EXPECT_TRUE(shell->exit);
    // A count of one also shows that the shell did not go off again after the wall.
    EXPECT_EQ(behindWall.hits, 1);
}

TEST_F(Projectiles, LaserStrikesOnceATenthAfterLaunchAlongItsLength) {
    struct Case {
        const char* what;
        Vec3 pos;
        float radius;
        int hits;
    } cases[] = {
        {"on the axis", {0, 0, 5}, 0.5f, 1},
        {"touching the right edge line", {0.9f, 0, 6}, 0.5f, 1},
        {"clear of both edges", {1.2f, 0, 6}, 0.5f, 0},
        {"beyond the length", {0, 0, 10.6f}, 0.5f, 0},
        {"behind the start, on the edge's extension", {-0.5f, 0, -0.3f}, 0.5f, 0},
        {"exactly on an edge line", {-0.5f, 0, 3}, 0.1f, 1},
    };
    // The beam's edges lie at x = -0.5 and 0.5 and it is 10 long. An enemy at x = 0.9 with radius
    // 0.5 reaches in to 0.4 and is hit; at 1.2 it reaches only 0.7 and is missed. One centred
    // behind the start is missed even though its circle overlaps the beam's corner.
    std::vector<FakeEnemy*> made;
    for (const Case& c : cases) made.push_back(&AddEnemy(c.pos, c.radius));
    auto* beam = dynamic_cast<LaserBullet*>(Launch(2, Vec3(0), 0, 10, 0));
    ASSERT_NE(beam, nullptr);
    beam->CritValue = 2;
    // Four steps are 0.08 s, before the strike at 0.1 s; two more bring 0.12 s, just after it.
    Step(4);
    for (auto* e : made) EXPECT_EQ(e->hits, 0);
    Step(2);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->hits, cases[i].hits) << cases[i].what;
    EXPECT_EQ(made[0]->damage, 200);
    // Life steal from the beam uses the plain attack.
    for (int64_t s : stolen) EXPECT_EQ(s, 100);
    // Brings the total to 50 steps, or 1 s, with the beam still out. Two steps later it is gone,
    // and it has not struck again.
    Step(44);
    EXPECT_FALSE(beam->exit);
    Step(2);
    EXPECT_EQ(made[0]->hits, 1);
    EXPECT_TRUE(beam->exit);
}

TEST_F(Projectiles, EnergyBallPulsesEveryEightyMilliseconds) {
    FakeEnemy& e = AddEnemy(Vec3(0, 0, 1));
    auto* ball = dynamic_cast<BallLaserBullet*>(Launch(6, Vec3(0), 0, 0.4f, 1));
    ASSERT_NE(ball, nullptr);
    ball->CritValue = 1.5f;
    Step(20);  // 0.4 s in reach
    // One pulse per 0.08 s gives five in 0.4 s. Each deals 1.5 times the attack of 100, while life
    // steal counts the plain 100.
    EXPECT_EQ(e.hits, 5);
    EXPECT_EQ(e.damage, 5 * 150);
    for (int64_t s : stolen) EXPECT_EQ(s, 100);
}

TEST_F(Projectiles, EnergyBallAtAWallLeavesAtOnce) {
    walls.push_back({-5, 1.0f, 5, 1.2f});
    auto* ball = dynamic_cast<BallLaserBullet*>(Launch(6, Vec3(0), 0, 9, 4.5f));
    // At 0.09 a step the centre has moved only 0.36, so the wall at z = 1 stops the ball well
    // before its centre gets there.
    Step(4);
    EXPECT_TRUE(ball->exit);
    EXPECT_TRUE(ball->isGround);
}

TEST_F(Projectiles, EnergyBallFadesForASecondAtTheEndOfItsRangeWithoutDamage) {
    auto* ball = dynamic_cast<BallLaserBullet*>(Launch(6, Vec3(0), 0, 0.2f, 1));
    // Ten steps of 0.02 use up the range of 0.2. After the eleventh the ball is no longer awake
    // but has not left yet: it is fading.
    Step(11);
    ASSERT_FALSE(ball->isAwake);
    EXPECT_FALSE(ball->exit);
    FakeEnemy& late = AddEnemy(ball->transform->position());
    Step(10);
    // The fade counts frame time, not steps: the 0.2 s of steps before this and these 0.9 s would
    // together exceed a second, yet the ball is still there. Two more frames make 1.08 s and end
    // it.
    Frames(10, 0.09f);
    EXPECT_FALSE(ball->exit);
    EXPECT_EQ(late.hits, 0);
    Frames(2, 0.09f);
    EXPECT_TRUE(ball->exit);
}

TEST_F(Projectiles, EnergyBallResetWhileFadingParksAtOnce) {
    auto* ball = dynamic_cast<BallLaserBullet*>(Launch(6, Vec3(0), 0, 0.2f, 1));
    Step(11);
    ASSERT_FALSE(ball->isAwake);
    MonoBase::Instance->ReSetUpdate();
    EXPECT_TRUE(ball->exit);
    // 1.5 s of frames outlasts the one-second fade, so a second parking would have shown up in the
    // count by now.
    Frames(30, 0.05f);  // the fade that was cut short never parks it twice
    EXPECT_EQ(PoolManager::bulletpool[6].ParkedCount(), 10u);
}

TEST_F(Projectiles, AGunRowWithoutSpeedStillGivesAProjectileThatEnds) {
    Bullet* b = Launch(0, Vec3(0), 0, 6, 0);
    // Range divided by a speed of zero would give an endless flight, so the lifetime has to come
    // out finite for the bullet to return to its pool.
    EXPECT_TRUE(std::isfinite(b->lifetime));
    Step(200);
    EXPECT_TRUE(b->exit);
}
