// One gameplay frame of a running level on the first town map: N live
// enemies chasing the hero among the map's obstacles (probes, turning,
// walking, attacks), the spawner, the object loop and the tweens. Reports
// time per frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "game/enemies/EnemiesInstall.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/BOSSloopFx.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/MonoBase.h"
#include "game/framework/PoolManager.h"
#include "game/tables/Table.h"
#include "tools/sceneshot/SceneKit.h"
#include "bench/common/FrameAllocations.h"

namespace {

// Loads the level once per process, then for each crowd size clears the enemies, spawns a new
// crowd around the spawn points and times hand-driven frames. SetUpLevel owns the shared scene,
// Frame moves the clock and runs the loop, and BM_GameplayFrame ties them together. Scene, pools
// and enemy list are global and outlive a run, which is why enemies are removed both before and
// after measuring.
constexpr float kDt = 1.0f / 60.0f;

struct Level {
    MonoBase* mono = nullptr;
    std::vector<engine::Vec3> points;
};

// The static flag makes repeated calls, from other sizes or from the library's search for an
// iteration count, reuse the loaded scene. Components are registered before the scene that needs
// them is loaded.
Level& SetUpLevel() {
    static Level level;
    static bool done = false;
    if (done) return level;
    done = true;
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    engine::Paths::SetContentDir(LS_CONTENT_DIR);
    scenekit::RegisterComponents();
    InstallEnemies();
    // Stops at once on failure; the benchmark later takes i % kinds, which needs at least one
    // enemy row.
    if (!Table::Init()) std::abort();
    if (!scenekit::LoadScene("Main_00")) std::abort();
    GameEnter::gamebase = engine::SceneObject::Create("gamebase");
    level.mono = engine::SceneObject::Create("mono")->AddComponent<MonoBase>();
    PoolManager::Init();
    BOSSloopFx::Init();
    if (engine::SceneObject* spwan = scenekit::FindAnywhere("spwan"))
        for (engine::SceneObject* p : spwan->children()) level.points.push_back(p->transform().position());
    // A fallback point keeps the modulo over points from dividing by zero.
    if (level.points.empty()) level.points.push_back(engine::Vec3(0, 0, 20));
    return level;
}

// Sets the clock by hand, then runs exactly one physics step before the update and the tweens.
void Frame(Level& level) {
    engine::Time::deltaTime = kDt;
    engine::Time::time += kDt;
    ++engine::Time::frameCount;
    level.mono->OnFixedUpdate();
    level.mono->OnUpdate();
    engine::TweenManager::Update(kDt);
}

void BM_GameplayFrame(benchmark::State& state) {
    Level& level = SetUpLevel();
    engine::Random::Seed(11);
    EnemyManager::ExitAll();
    const int n = int(state.range(0));
    const int kinds = int(EnemyTable::list.size());
    for (int i = 0; i < n; ++i) {
        // Kinds and points both cycle: with 4 points, enemy 6 starts near point 2, shifted by up
        // to 3 units on x and z.
        auto* e = dynamic_cast<EnemyObj*>(PoolManager::GetObj(BaseObjType::enemy, i % kinds));
        if (!e) continue;
        const engine::Vec3 base = level.points[size_t(i) % level.points.size()];
        e->SetPotion(base + engine::Vec3(engine::Random::Range(-3.0f, 3.0f), 0, engine::Random::Range(-3.0f, 3.0f)));
        EnemyManager::AddEnemy(e);
    }
    for (int i = 0; i < 30; ++i) Frame(level);  // settle: probes find walls, attacks start
    FrameAllocations allocs;
    for (auto _ : state) allocs.Measure([&] { Frame(level); });
    // Read before ExitAll empties the list; it can be below n, since objects the pool did not
    // supply were skipped.
    state.counters["enemies"] = double(EnemyManager::enemieslist.size());
    allocs.Report(state);
    EnemyManager::ExitAll();
}

}  // namespace

BENCHMARK(BM_GameplayFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
