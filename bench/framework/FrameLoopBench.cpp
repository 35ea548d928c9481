// Cost of the central object loop and of message broadcast as the number of
// live objects grows: one frame of MonoBase over N pooled objects, and one
// broadcast heard by N listeners. A frame reports its heap allocations
// ("allocs/frame"; a steady frame has none).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/framework/BaseObj.h"
#include "game/framework/GameHooks.h"
#include "game/framework/Msger.h"
#include "game/framework/MonoBase.h"
#include "bench/common/FrameAllocations.h"

namespace {
struct Walker : BaseObj {
    float x = 0, v = 1;
    void Update() override { x += v * engine::Time::deltaTime; }
};

struct Listener {
    int heard = 0;
    void OnKill() { ++heard; }
};
}  // namespace

static void BM_MonoBaseFrame(benchmark::State& state) {
    engine::World::Get().Reset();
    GameHooks::Reset();
    GameHooks::IsGamePlay = [] { return true; };
    MonoBase* mono = engine::SceneObject::Create("boot")->AddComponent<MonoBase>();
    std::vector<Walker> walkers(size_t(state.range(0)));
    for (auto& w : walkers) mono->AddUpdate(&w);
    engine::Engine::Frame(1.0f / 60);
    FrameAllocations allocs;
    for (auto _ : state) allocs.Measure([] { engine::Engine::Frame(1.0f / 60); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
    allocs.Report(state);
    engine::World::Get().Reset();
    GameHooks::Reset();
}
BENCHMARK(BM_MonoBaseFrame)->Arg(1000)->Arg(10000);

static void BM_Broadcast(benchmark::State& state) {
    Msger::Clear();
    std::vector<Listener> listeners(size_t(state.range(0)));
    for (auto& l : listeners) Msger::AddListener("KillEnemy", &l, &Listener::OnKill);
    for (auto _ : state) Msger::Broadcast("KillEnemy");
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Msger::Clear();
}
BENCHMARK(BM_Broadcast)->Arg(1000)->Arg(10000);

static void BM_BroadcastNobodyListens(benchmark::State& state) {
    Msger::Clear();
    for (auto _ : state) Msger::Broadcast("CreateEnemy");
}
BENCHMARK(BM_BroadcastNobodyListens);
