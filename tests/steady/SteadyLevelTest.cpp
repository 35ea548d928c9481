// Once a fight has warmed up, its frames make no heap allocation: what a
// level can need is reserved when it starts (the crowd's cast targets,
// buffs and their effect objects, the sounds), and lists keep their room
// when reused. A failure names how many frames allocated; run this test
// under a debugger with `break AllocationWatched` to see where.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "bench/common/HeldLevel.h"
#include "engine/core/Random.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/LevelSmoething.h"
#include "game/tables/Table.h"

namespace {

// The biggest crowd a level row can bring at once: its waves, its boss and
// the boss's company.
int BiggestCrowd() {
    int most = 0;
    for (const Basic& row : BasicTable::list) most = std::max(most, row.EnemyCount + row.BossCount + row.BossEnemyCount);
    return most;
}

TEST(SteadyLevel, AWarmedUpFightMakesNoHeapAllocation) {
    ASSERT_TRUE(heldlevel::Boot("test_steady")) << "the game did not reach a running level";
    const int enemies = BiggestCrowd();
    ASSERT_GT(enemies, 0);
    engine::Random::Seed(11);
    // The kinds' own rules, with more projectiles flying than the hero fires alone.
    std::vector<EnemyObj*> crowd = heldlevel::PlaceCrowd(enemies);
    constexpr int kProjectiles = 150;
    for (int i = 0; i < 60 * 10; ++i) {
        heldlevel::Keep(crowd, kProjectiles);
        heldlevel::Frame();
    }
    int allocatingFrames = 0;
    long allocations = 0;
    constexpr int kFrames = 60 * 5;
    for (int i = 0; i < kFrames; ++i) {
        heldlevel::Keep(crowd, kProjectiles);
        const long before = HeapAllocations();
        WatchAllocations(true);
        heldlevel::Frame();
        WatchAllocations(false);
        const long made = HeapAllocations() - before;
        allocations += made;
        allocatingFrames += made > 0;
    }
    EXPECT_TRUE(LevelSmoething::IsGamePlay) << "play paused: the frames measured were not a fight";
    EXPECT_EQ(int(EnemyManager::enemieslist.size()), int(crowd.size()));
    EXPECT_EQ(allocations, 0) << allocatingFrames << " of " << kFrames << " steady frames allocated";
    heldlevel::Clear();
}

// Enemies keep leaving and others arrive through the spawner's queue, one a
// frame, for hundreds of arrivals: the queue, the registry and the pools
// reuse their room.
TEST(SteadyLevel, EnemiesArrivingThroughTheSpawnerMakeNoHeapAllocation) {
    ASSERT_TRUE(heldlevel::Boot("test_steady")) << "the game did not reach a running level";
    engine::Random::Seed(13);
    std::vector<EnemyObj*> crowd = heldlevel::PlaceCrowd(BiggestCrowd());
    ASSERT_FALSE(crowd.empty());
    // Only the arrivals queued here: the wave timer never comes round.
    Config::canSpawnEnemy = true;
    EnemyManager::startgame = true;
    EnemyManager::spawntime = 1e9;
    auto arrivalFrame = [&crowd] {
        // The oldest leaves; one of its kind is queued and placed this frame.
        EnemyObj* leaving = crowd.front();
        const int kind = leaving->_id;
        leaving->Exit();
        crowd.erase(crowd.begin());
        EnemyManager::spwanenmyid.push_back(kind);
        heldlevel::Keep(crowd, 0);
        heldlevel::Frame();
        if (EnemyManager::enemieslist.size() <= crowd.size()) return;  // not placed: the checks below say so
        EnemyObj* arrived = EnemyManager::enemieslist.back();
        arrived->life = arrived->maxlife = 1e9f;  // as tough as the crowd
        crowd.push_back(arrived);
    };
    for (int i = 0; i < 60 * 10; ++i) arrivalFrame();
    int allocatingFrames = 0;
    long allocations = 0;
    constexpr int kFrames = 60 * 5;
    for (int i = 0; i < kFrames; ++i) {
        const long before = HeapAllocations();
        WatchAllocations(true);
        arrivalFrame();
        WatchAllocations(false);
        const long made = HeapAllocations() - before;
        allocations += made;
        allocatingFrames += made > 0;
    }
    Config::canSpawnEnemy = false;
    EXPECT_TRUE(LevelSmoething::IsGamePlay) << "play paused: the frames measured were not a fight";
    EXPECT_EQ(EnemyManager::enemieslist.size(), crowd.size()) << "an arrival was not placed";
    EXPECT_TRUE(EnemyManager::spwanenmyid.empty());
    EXPECT_EQ(allocations, 0) << allocatingFrames << " of " << kFrames << " frames with arrivals allocated";
    heldlevel::Clear();
}

}  // namespace
