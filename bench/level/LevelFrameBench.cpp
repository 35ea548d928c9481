// The whole gameplay frame of a running level, as the shipped game runs it
// headless, held at N chasing enemies and a fixed number of live
// projectiles with the hero fighting (bench/common/HeldLevel.h). One
// iteration is one 60 Hz engine frame: input,
// physics steps, enemy logic, projectiles, the hero, the spawner, effects,
// tweens, the HUD's layout. Reports time per frame, heap allocations per
// frame (a steady frame has none) and the warm-up it took to get steady.
//
// A variant is one row of kVariants below: a crowd size, the live
// projectiles, and an optional step that dresses the crowd once it stands
// (effect rules on some enemies, summoned areas, ...).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/LevelSmoething.h"
#include "game/rules/EffectDeployer.h"
#include "game/rules/EnemyEffectRules.h"
#include "game/rules/WorldRule.h"
#include "bench/common/FrameAllocations.h"
#include "bench/common/HeldLevel.h"

namespace {

using heldlevel::kFrame;

struct Variant {
    int enemies = 300;
    int projectiles = 300;
    // Runs once the crowd stands, before the warm-up frames; may be null.
    void (*dress)(const std::vector<EnemyObj*>& crowd) = nullptr;
};

// The frame measured, on its own so a profiler can count its instructions
// (valgrind --tool=callgrind gives its calls and inclusive cost) where wall
// time is too noisy.
[[gnu::noinline]] void MeasuredFrame() { heldlevel::Frame(); }

void BM_LevelFrame(benchmark::State& state, Variant v) {
    if (!heldlevel::Boot("bench_level")) {
        state.SkipWithError("the game did not reach a running level");
        return;
    }
    engine::Random::Seed(11);
    std::vector<EnemyObj*> crowd = heldlevel::PlaceCrowd(v.enemies);
    if (v.dress) v.dress(crowd);
    // Warm-up: grid buckets, the hit-text panel and the like grow to their
    // working size. At least ten seconds of play, then on until two seconds
    // pass without an allocation, but never more than two minutes.
    // LS_BENCH_WARMUP_S fixes the warm-up instead, so instruction counts
    // (under callgrind) of two builds start from the same level.
    const char* fixedWarmup = std::getenv("LS_BENCH_WARMUP_S");
    const int fixedFrames = fixedWarmup ? int(std::atof(fixedWarmup) * 60) : -1;
    int warmFrames = 0;
    for (int quiet = 0; fixedFrames >= 0 ? warmFrames < fixedFrames
                                         : warmFrames < 600 || (quiet < 120 && warmFrames < 60 * 120);
         ++warmFrames) {
        heldlevel::Keep(crowd, v.projectiles);
        const long before = HeapAllocations();
        heldlevel::Frame();
        quiet = HeapAllocations() == before ? quiet + 1 : 0;
    }
    FrameAllocations allocs;
    long live = 0;
    for (auto _ : state) {
        state.PauseTiming();
        heldlevel::Keep(crowd, v.projectiles);
        live += heldlevel::LiveProjectiles();
        state.ResumeTiming();
        allocs.Measure(MeasuredFrame);
    }
    state.counters["warmup_s"] = double(warmFrames) * double(kFrame);
    state.counters["enemies"] = double(EnemyManager::enemieslist.size());
    state.counters["projectiles"] = double(live) / double(allocs.Frames() ? allocs.Frames() : 1);
    allocs.Report(state);
    if (!LevelSmoething::IsGamePlay) state.SkipWithError("play paused during the measurement");
    heldlevel::Clear();
}

// ---- effect rules, side by side: the same crowd with and without them ----

// The crowd with no rules at all (the baseline of the next variant).
void StripRules(const std::vector<EnemyObj*>& crowd) {
    WorldRule::ClearRule();
    for (EnemyObj* e : crowd) e->m_Rules.reset();
}

// Rules that fire on a crowd that never dies: heals, ground splits, lunges,
// howls and healing fields, each on the trigger its row names.
constexpr int32_t kLivingRules[] = {3, 7, 11, 12, 4};
constexpr int32_t kFieldRule = 4;
constexpr int kAreas = 20;

// Every third enemy carries a rule; 20 healing fields lie on the ground for good.
void DressThirdWithRules(const std::vector<EnemyObj*>& crowd) {
    StripRules(crowd);
    for (size_t i = 0; i < crowd.size(); ++i) {
        EnemyObj* e = crowd[i];
        const int32_t rule = i % 3 == 0 ? kLivingRules[(i / 3) % std::size(kLivingRules)] : 0;
        e->m_Rules = std::make_unique<EnemyEffectRules>(*e, rule, 0);
        e->m_Rules->ReserveTargets(EnemyManager::CrowdRoom());
    }
    for (int a = 0; a < kAreas && size_t(a) < crowd.size(); ++a) {
        EnemyObj* at = crowd[size_t(a)];
        EffectManager field(at, kFieldRule);
        if (field.effcts.empty()) return;
        CommonEffectDeployer cast;
        cast.deployer = Hold(at);
        cast.summonPos = Hold(at);
        cast.effect = field.effcts[0];
        auto area = std::make_unique<EffectRuleDeployer>(cast, at->transform->position(), at->transform->rotation(),
                                                         std::vector<HeldFx>{});
        area->lifeTime = 1e9f;
        WorldRule::AddRule(std::move(area));
    }
}

// LS_BENCH_FRAMES fixes the number of measured frames, so instruction
// counts of two builds cover the same frames of the same level.
void FixedFrames(benchmark::internal::Benchmark* b) {
    if (const char* frames = std::getenv("LS_BENCH_FRAMES")) b->Iterations(std::max(1, std::atoi(frames)));
}

}  // namespace

BENCHMARK_CAPTURE(BM_LevelFrame, enemies100, Variant{100, 300, nullptr})
    ->Unit(benchmark::kMicrosecond)
    ->Apply(FixedFrames);
BENCHMARK_CAPTURE(BM_LevelFrame, enemies300, Variant{300, 300, nullptr})
    ->Unit(benchmark::kMicrosecond)
    ->Apply(FixedFrames);
BENCHMARK_CAPTURE(BM_LevelFrame, enemies1000, Variant{1000, 300, nullptr})
    ->Unit(benchmark::kMicrosecond)
    ->Apply(FixedFrames);
BENCHMARK_CAPTURE(BM_LevelFrame, enemies300_noRules, Variant{300, 300, &StripRules})
    ->Unit(benchmark::kMicrosecond)
    ->Apply(FixedFrames);
BENCHMARK_CAPTURE(BM_LevelFrame, enemies300_thirdRules_20areas, Variant{300, 300, &DressThirdWithRules})
    ->Unit(benchmark::kMicrosecond)
    ->Apply(FixedFrames);
