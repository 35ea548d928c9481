/*
 * Runs the enemy spawner through levels built on a small hand-made wave row and checks what is
 * queued, placed, announced and ended. The fixture fills the wave and level tables, sets the spawn
 * points and counts broadcasts; LevelReset then picks a row, and stepping time drives the batches,
 * the boss announcement, the delayed bosses and the end of the level. The state sits in static
 * members of EnemyManager and BossEnemyCore, so tables and spawn points must be in place before
 * LevelReset or GetSpawnPos runs. Separate cases cover the enemy draw, the spawn queue and the
 * boss life bar.
 */
#include "EnemiesFixture.h"

using engine::Vec3;

namespace {
class Spawner : public EnemiesTest {
protected:
    // The row gives batches of 4 every 3 seconds towards a quota of 10, so the count goes 4, 8, 12
    // and the interval after that is the boss wave with 2 bosses. The timings and totals in the
    // tests below follow from these numbers.
    void SetUp() override {
        EnemiesTest::SetUp();
        Basic b;
        b.Id = 1;
        b.Enemy = {1, 2};
        b.EnemyScale = {0.5, 1.0};
        b.EnemyTime = 3;
        b.EnemyCount = 10;
        b.CountEnemy = {4};
        b.Boss = 3;
        b.BossCount = 2;
        b.Multi = 4;
        b.Size = 2;
        ASSERT_TRUE(BasicTable::SetRows({b}));
        LevelMG lv;
        lv.LevelNum = 1;
        // A range of one row pins the draw, so LevelReset can only pick the row with Id 1.
        lv.LevelRandom = {1, 1};
        ASSERT_TRUE(LevelMGTable::SetRows({lv}));
        // Point 0 beside the hero, the rest away from him.
        EnemyManager::spawnpos = {Vec3(3, 0, 0), Vec3(20, 0, 0), Vec3(0, 0, 20), Vec3(-20, 0, 0), Vec3(0, 0, -20)};
        Msger::AddNull(GMsg::CreateEnemy, {}, [this] { ++intervals; });
        Msger::AddValue(GMsg::BossComing, {}, [this](const std::any& v) { comings.push_back(MsgValue<bool>(v)); });
        Msger::AddNull(GMsg::PassLevel, {}, [this] { ++passed; });
    }
    // Kills every enemy in play through the normal damage path.
    void KillAll() {
        // Loops over a copy, so the loop stays valid whatever a kill does to the live list. The
        // shift needs the 64-bit operand, as 1 << 40 overflows an int.
        for (EnemyObj* e : std::vector<EnemyObj*>(EnemyManager::enemieslist)) e->Hurt(int64_t(1) << 40, false, true);
        Frame();
    }
    int intervals = 0, passed = 0;
    std::vector<bool> comings;
};
}  // namespace

TEST(SpawnDraw, CumulativeScalesPickTheFirstEntryAtOrAboveTheDraw) {
    Basic b;
    b.Enemy = {4, 7, 9};
    b.EnemyScale = {0.5, 0.8, 1.0};
    const struct {
        float r;
        int32_t pool;
    } cases[] = {{0.0f, 3}, {0.5f, 3}, {0.51f, 6}, {0.8f, 6}, {0.81f, 8}, {1.0f, 8}};
    // The result is a pool index, one below the enemy number: 0.51 passes 0.5, stops at 0.8, picks
    // enemy 7 and gives 6. The float 0.8f lies slightly above the double 0.8, so the comparison
    // has to be made in float for that draw to stay on the second entry.
    for (auto c : cases) EXPECT_EQ(EnemyManager::PickEnemyID(b, c.r), c.pool) << "r = " << c.r;
    b.EnemyScale = {0.2, 0.4};  // falls short of 1: the last enemy takes the rest
    EXPECT_EQ(EnemyManager::PickEnemyID(b, 0.9f), 8);
    b.Enemy.clear();
    EXPECT_EQ(EnemyManager::PickEnemyID(b, 0.1f), -1);
}

// Far more spawns than the room reserved pass through in order, and as long
// as no more wait at once than it holds, the room never moves or grows.
TEST(SpawnQueueRoom, KeepsOrderAndItsRoomThroughThousandsOfSpawns) {
    SpawnQueue q;
    q.reserve(5);
    const size_t room = q.capacity();
    std::vector<int32_t> out;
    int32_t next = 0;
    // Batches of three, two placed between batches: the queue never empties
    // until the end, so the placed ones must make room for the next batch.
    for (int round = 0; round < 1000; ++round) {
        // If the room is exactly 5, the first three rounds push three and pop two, leaving 1, 2
        // and then 3 waiting. From then on only two fit per round, so the queue keeps running full
        // while its front moves on.
        for (int k = 0; k < 3 && q.size() < room; ++k) q.push_back(next++);
        for (int k = 0; k < 2 && !q.empty(); ++k) {
            out.push_back(q.front());
            q.pop_front();
        }
        ASSERT_EQ(q.capacity(), room) << "round " << round;
    }
    while (!q.empty()) {
        out.push_back(q.front());
        q.pop_front();
    }
    // Nothing may be lost or doubled: as many come out as were numbered, and each value equals its
    // position.
    ASSERT_EQ(out.size(), size_t(next));
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], int32_t(i));
    q.push_back(7);
    q.clear();
    EXPECT_TRUE(q.empty());
    EXPECT_EQ(q.capacity(), room);
}

TEST_F(Spawner, LevelStartReservesRoomForItsWholeQuota) {
    EnemyManager::LevelReset(true, true);
    // The last batch may overshoot the quota, as 12 does for a quota of 10, so the room must cover
    // the quota plus one batch of 4.
    EXPECT_GE(EnemyManager::spwanenmyid.capacity(), 10u + 4u);
}

TEST_F(Spawner, LevelDrawsItsWaveRowEvenlyFromItsRange) {
    std::vector<Basic> rows(6);
    for (int i = 0; i < 6; ++i) rows[size_t(i)].Id = i + 1;
    ASSERT_TRUE(BasicTable::SetRows(rows));
    LevelMG lv;
    lv.LevelNum = 1;
    lv.LevelRandom = {4, 6};
    ASSERT_TRUE(LevelMGTable::SetRows({lv}));
    int seen[7] = {};
    for (int i = 0; i < 600; ++i) {
        EnemyManager::LevelReset(true, true);
        ++seen[EnemyManager::basic->Id];
    }
    EXPECT_EQ(seen[1] + seen[2] + seen[3], 0);
    // Both ends of the range count, so 600 draws over three rows average 200 each. The standard
    // deviation is about 11.5, which puts the tolerance of 45 near four deviations and makes a
    // chance failure rare.
    for (int id = 4; id <= 6; ++id) EXPECT_NEAR(seen[id], 200, 45) << "row " << id;
    EXPECT_EQ(PlayerCtrl::m_PassLevel.size(), 600u);
}

TEST_F(Spawner, SpawnPointsNearTheHeroAreSkippedExceptTheFirst) {
    // Distances from the origin are 3, 14.9, 15, about 14.1 and 30. The limit is 15 and a point
    // exactly on it is kept; the first point stays in spite of its distance of 3, so the usable
    // list does not end up empty when the hero stands near everything.
    EnemyManager::spawnpos = {Vec3(3, 0, 0), Vec3(14.9f, 0, 0), Vec3(0, 0, 15), Vec3(10, 0, 10), Vec3(-30, 0, 0)};
    EnemyManager::GetSpawnPos();
    ASSERT_EQ(EnemyManager::Spos.size(), 3u);
    EXPECT_EQ(EnemyManager::Spos[0], Vec3(3, 0, 0));
    EXPECT_EQ(EnemyManager::Spos[1], Vec3(0, 0, 15));
    EXPECT_EQ(EnemyManager::Spos[2], Vec3(-30, 0, 0));
}

TEST_F(Spawner, CursorNeverPicksTheLastUsablePoint) {
    EnemyManager::GetSpawnPos();  // all five usable
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        Vec3 p;
        ASSERT_TRUE(EnemyManager::RandomPos(p));
        // Folds x and z into one number that differs for each of the five points, so a single
        // vector comparison checks the whole order.
        xs.push_back(p.x + p.z * 100);
    }
    // Points 1, 2, 3, 0, 1, 2, 3, 0; point 4 (0, 0, -20) never.
    const std::vector<float> want = {20, 2000, -20, 3, 20, 2000, -20, 3};
    EXPECT_EQ(xs, want);
    EnemyManager::Spos.clear();
    Vec3 p;
    EXPECT_FALSE(EnemyManager::RandomPos(p));
}

TEST_F(Spawner, WaveRunsItsBatchesThenTheBossWaveThenEndsAfterEveryCountedKill) {
    EnemyManager::LevelReset(true, true);
    EXPECT_EQ(PlayerCtrl::m_CurrentEnemyCount, 10);
    // Stops just short of the first interval, and the next 0.2 seconds carry the clock across it.
    Seconds(3 - 0.1f);
    EXPECT_EQ(intervals, 0);  // the first batch comes one interval in
    Seconds(0.2f);
    EXPECT_EQ(intervals, 1);
    EXPECT_EQ(EnemyManager::spawncount, 4);
    Frame(4);
    EXPECT_EQ(EnemyManager::enemieslist.size(), 4u);  // one placed per frame
    Seconds(6);
    EXPECT_EQ(intervals, 3);
    EXPECT_EQ(EnemyManager::spawncount, 12);
    EXPECT_TRUE(comings.empty());
    Seconds(3);
    ASSERT_EQ(comings.size(), 1u);  // the fourth interval announces the bosses
    EXPECT_TRUE(comings[0]);
    EXPECT_FALSE(EnemyManager::spawnboss);
    Seconds(2);
    // The bosses come a delay after their announcement, and only then join the count: 12 ordinary
    // enemies plus 2 bosses make 14.
    EXPECT_TRUE(EnemyManager::spawnboss);
    EXPECT_EQ(EnemyManager::spawncount, 14);
    EXPECT_EQ(BossEnemyCore::bosslist.size(), 2u);
    EnemyObj* boss = BossEnemyCore::bosslist[0];
    EXPECT_FLOAT_EQ(boss->transform->localScale().x, 2);
    EXPECT_FLOAT_EQ(boss->maxlife, 2400);

    // Ordinary enemies first: the level stays open for the bosses.
    for (EnemyObj* e : std::vector<EnemyObj*>(EnemyManager::enemieslist))
        if (!e->isboss) e->Hurt(int64_t(1) << 40, false, true);
    Frame();
    EXPECT_EQ(EnemyManager::enemydies, 12);
    // Twelve kills already exceed the quota of 10, yet the level must not pass: the end is
    // measured against the 14 spawned, not against the quota.
    EXPECT_EQ(passed, 0);
    KillAll();
    EXPECT_EQ(EnemyManager::enemydies, 14);
    EXPECT_EQ(passed, 1);
    EXPECT_EQ(LevelSmoething::_level, 1);
    EXPECT_EQ(comings.back(), false);  // the bar closes
}

TEST_F(Spawner, PausingHoldsTheIntervalsAndTheBossDelay) {
    EnemyManager::LevelReset(true, true);
    Seconds(2);
    LevelSmoething::SetGamePlay(false);
    Seconds(5);
    EXPECT_EQ(intervals, 0);
    LevelSmoething::SetGamePlay(true);
    // Two seconds before the pause and 1.1 after it make 3.1 seconds of play, just past one
    // interval; the 5 paused seconds do not count.
    Seconds(1.1f);
    EXPECT_EQ(intervals, 1);

    EnemyManager::spawncount = 10;  // quota queued: the next interval is the boss wave
    Seconds(3);
    ASSERT_EQ(comings.size(), 1u);
    Seconds(1);
    LevelSmoething::SetGamePlay(false);
    // Five seconds would be more than enough to bring the bosses if paused time counted towards
    // their delay.
    engine::TweenManager::Update(5);  // the tween clock runs on while paused
    LevelSmoething::SetGamePlay(true);
    EXPECT_FALSE(EnemyManager::spawnboss);
    Seconds(1.1f);
    EXPECT_TRUE(EnemyManager::spawnboss);
}

TEST_F(Spawner, LastBossDeathTakesEveryOrdinaryEnemyWithIt) {
    EnemyManager::LevelReset(true, true);
    EnemyManager::basic = &BasicTable::list[0];
    EnemyObj* a = Spawn(0, Vec3(20, 0, 0));
    EnemyObj* b = Spawn(1, Vec3(-20, 0, 0));
    EnemyObj* boss = Spawn(2, Vec3(0, 0, 20));
    boss->SetBoss();
    BossEnemyCore::AddBossEnemy(boss);
    // Only the boss is hit. The other two must have negative life at once, before a frame runs,
    // and the frame after that clears the list.
    boss->Hurt(int64_t(1) << 40, false, false);
    EXPECT_LT(a->life, 0);
    EXPECT_LT(b->life, 0);
    EXPECT_TRUE(BossEnemyCore::bosslist.empty());
    EXPECT_EQ(comings.back(), false);
    Frame();
    EXPECT_TRUE(EnemyManager::enemieslist.empty());
}

TEST_F(Spawner, QueueLeftWhenTheBossWaveComesDoesNotHoldTheLevelOpen) {
    Basic b = BasicTable::list[0];
    b.CountEnemy = {20};
    b.EnemyTime = 0.1;
    b.EnemyCount = 20;
    b.BossCount = 1;
    ASSERT_TRUE(BasicTable::SetRows({b}));
    EnemyManager::LevelReset(true, true);
    Seconds(0.25f);  // 20 queued, a few placed, then the boss wave
    ASSERT_EQ(comings.size(), 1u);
    EXPECT_TRUE(EnemyManager::spwanenmyid.empty());
    Seconds(2.1f);
    ASSERT_TRUE(EnemyManager::spawnboss);
    // Enemies still queued when the boss wave comes are dropped and must leave the count too.
    // Otherwise the kills could never reach the count and the level would not end.
    EXPECT_EQ(size_t(EnemyManager::spawncount), EnemyManager::enemieslist.size());
    KillAll();
    EXPECT_EQ(passed, 1);
}

TEST_F(Spawner, RestartDuringTheBossDelayBringsNoBossesIntoTheNewLevel) {
    EnemyManager::LevelReset(true, true);
    EnemyManager::spawncount = 10;
    Seconds(3.1f);
    ASSERT_EQ(comings.size(), 1u);
    EnemyManager::LevelReset(true, true);
    // Long enough for the old boss delay to run out, but short of the new level's first interval
    // at 3 seconds, so a boss seen here could only come from the level before.
    Seconds(2.5f);
    EXPECT_FALSE(EnemyManager::spawnboss);
    EXPECT_TRUE(BossEnemyCore::bosslist.empty());
}

TEST_F(Spawner, MissingTemplateIsNotCountedAsAnEnemyStillToKill) {
    Basic b = BasicTable::list[0];
    b.Enemy = {9};  // no such kind in the pools
    b.EnemyScale = {1};
    ASSERT_TRUE(BasicTable::SetRows({b}));
    EnemyManager::LevelReset(true, true);
    // The 0.2 seconds after the interval give the queued batch time to be tried, one enemy a
    // frame. The failed ones must come off the count again, or the level would wait for kills that
    // cannot happen.
    Seconds(3.2f);
    EXPECT_EQ(intervals, 1);
    EXPECT_EQ(EnemyManager::spawncount, 0);
}

TEST_F(Spawner, LevelWithoutSpawnPointsSpawnsNothingAndDoesNotCrash) {
    EnemyManager::spawnpos.clear();
    EnemyManager::LevelReset(true, true);
    Seconds(7);
    EXPECT_TRUE(EnemyManager::enemieslist.empty());
}

namespace {
// One boss life and the bar expected for it: the text for the number of full bars and the fill of
// the two sliders.
struct BarCase {
    float maxlife, life;
    const char* number;
    float slider0, slider1;
};
class BossBar : public EnemiesTest, public ::testing::WithParamInterface<BarCase> {};
}  // namespace

TEST_P(BossBar, ShowsFullBarsAndTheRemainder) {
    const BarCase c = GetParam();
    EnemyObj* boss = Spawn(0, Vec3(20, 0, 0));
    // The flag and both life values go in before AddBossEnemy, because the bar is read straight
    // after that call with no frame in between.
    boss->isboss = true;
    boss->maxlife = c.maxlife;
    boss->life = c.life;
    BossEnemyCore::AddBossEnemy(boss);
    EXPECT_EQ(BossEnemyCore::number, c.number);
    EXPECT_FLOAT_EQ(BossEnemyCore::slider0, c.slider0);
    EXPECT_FLOAT_EQ(BossEnemyCore::slider1, c.slider1);
    EXPECT_EQ(BossEnemyCore::bcount, 1);
}

// For a maximum of 600 the numbers fit a bar of 250 life: 600 is two full bars and 100 over,
// giving X2 and 0.4, while 500 is exactly two and shows the second slider full, not empty. The
// last case has a maximum of zero, which must not lead to a division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, BossBar,
                         ::testing::Values(BarCase{600, 600, "X2", 1, 0.4f}, BarCase{600, 500, "X2", 1, 1},
                                           BarCase{180, 180, "X1", 1, 0}, BarCase{600, 100, "X0", 0.4f, 0},
                                           BarCase{0, 0.5f, "X0", 0.5f, 0}));
