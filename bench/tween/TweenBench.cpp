// Per-frame cost of the tween pool with 10,000 live tweens, and proof that a
// steady frame allocates nothing (allocs/frame must read 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/TweenManager.h"
#include "bench/common/FrameAllocations.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Reports the figure first, then fails the run if it is above zero, so an allocation in a steady
// frame shows up as an error and not just a number.
void ReportAllocations(benchmark::State& state, const FrameAllocations& allocs) {
    allocs.Report(state);
    if (allocs.PerFrame() > 0) state.SkipWithError("a steady tween frame allocated");
}

void BM_UpdateLiveFloatTweens(benchmark::State& state) {
    const int count = int(state.range(0));
    TweenManager::Clear();
    TweenManager::Reserve(size_t(count));
    // Sized once and never resized, because the tweens keep raw pointers to its elements.
    std::vector<float> values(size_t(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[size_t(i)];
        // Durations run from 0.5 to 0.999 s in 500 steps, so the yoyo turns spread over many
        // frames. Endless loops keep all the tweens live for the whole run.
        TweenManager::To([v] { return *v; }, [v](float n) { *v = n; }, 1.0f, 0.5f + 0.001f * float(i % 500))
            .SetLoops(-1, LoopType::Yoyo);
    }
    // The first update is left out of the measurement, so any one-time start work is not taken for
    // a steady frame.
    TweenManager::Update(kFrame);
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Measure([] { TweenManager::Update(kFrame); });
        benchmark::DoNotOptimize(values.data());
    }
    ReportAllocations(state, allocs);
    state.SetItemsProcessed(state.iterations() * count);
    // The tweens point into the local vector, so they must be gone before it is.
    TweenManager::Clear();
}
BENCHMARK(BM_UpdateLiveFloatTweens)->Arg(10000);

// Positions, rotations and colours with callbacks, as a busy level has them.
void BM_UpdateLiveMixedTweens(benchmark::State& state) {
    const int count = int(state.range(0));
    TweenManager::Clear();
    TweenManager::Reserve(size_t(count));
    // The target of up to three tweens, one on each of position, rotation and colour.
    struct Thing {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec4 colour{1};
        int updates = 0;
    };
    // The extra one covers the remainder: for 10,000 tweens the last index is 9999 / 3 = 3333,
    // which needs 3,334 things. That last one gets only a position tween.
    std::vector<Thing> things(size_t(count / 3 + 1));
    for (int i = 0; i < count; ++i) {
        Thing* t = &things[size_t(i / 3)];
        // Three value types with different lengths, easing and loop modes, so an update cannot
        // follow one uniform path. Only the position tweens carry an update callback.
        switch (i % 3) {
            case 0:
                TweenManager::To([t] { return t->position; }, [t](const Vec3& p) { t->position = p; },
                                 Vec3(3, 0, 4), 1.0f)
                    .SetLoops(-1, LoopType::Yoyo)
                    .OnUpdate([t] { ++t->updates; });
                break;
            case 1:
                TweenManager::To([t] { return t->rotation; }, [t](const Quat& q) { t->rotation = q; },
                                 QuatFromEuler(Vec3(0, 170, 0)), 0.7f)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            default:
                TweenManager::To([t] { return t->colour; }, [t](const Vec4& c) { t->colour = c; },
                                 Vec4(1, 0, 0, 0.2f), 1.3f)
                    .SetEase(Ease::InOutSine)
                    .SetLoops(-1, LoopType::Restart);
        }
    }
    TweenManager::Update(kFrame);
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Measure([] { TweenManager::Update(kFrame); });
        benchmark::DoNotOptimize(things.data());
    }
    ReportAllocations(state, allocs);
    state.SetItemsProcessed(state.iterations() * count);
    TweenManager::Clear();
}
BENCHMARK(BM_UpdateLiveMixedTweens)->Arg(10000);

// Short delayed calls ending and being replaced every frame (hit effects,
// follow moves restarted each frame).
void BM_ChurnDelayedCalls(benchmark::State& state) {
    const int count = int(state.range(0));
    TweenManager::Clear();
    // Twice the live count, as headroom for replacements made while others end.
    TweenManager::Reserve(size_t(count) * 2);
    long fired = 0;
    auto spawn = [&fired](int i) {
        // Delays run from 0.05 to 0.34 s, roughly 3 to 21 frames, so some calls end in nearly
        // every frame.
        TweenManager::DelayedCall(0.05f + 0.01f * float(i % 30), [&fired] { ++fired; });
    };
    for (int i = 0; i < count; ++i) spawn(i);
    // 120 frames are two seconds, almost six times the longest delay, so every first call has
    // ended and been replaced before measuring starts.
    for (int f = 0; f < 120; ++f) {  // reach the steady state
        const long was = fired;
        TweenManager::Update(kFrame);
        // One new call for each that fired, which holds the live count steady. Spawning waits
        // until Update has returned, so no callback adds to the pool during the update.
        for (long k = was; k < fired; ++k) spawn(int(k));
    }
    FrameAllocations allocs;
    for (auto _ : state) {
        // The respawning is measured too, since replacing calls is part of the cost in question.
        allocs.Measure([&] {
            const long was = fired;
            TweenManager::Update(kFrame);
            for (long k = was; k < fired; ++k) spawn(int(k));
        });
    }
    ReportAllocations(state, allocs);
    state.SetItemsProcessed(state.iterations() * count);
    TweenManager::Clear();
}
BENCHMARK(BM_ChurnDelayedCalls)->Arg(10000);

void BM_UpdateLoopingSequences(benchmark::State& state) {
    const int count = int(state.range(0));
    TweenManager::Clear();
    // Three per sequence: the sequence itself and its two value tweens.
    TweenManager::Reserve(size_t(count) * 3);
    std::vector<float> values(size_t(count), 0.0f);
    long calls = 0;
    for (int i = 0; i < count; ++i) {
        float* v = &values[size_t(i)];
        // One round is 0.4 s up to 1, the callback, a 0.3 s hold and 0.4 s back to 0: 1.1 s, or
        // about 66 frames. It ends at the starting value, so looping makes no jump. All sequences
        // share these timings, so their callbacks fall in the same frame.
        Sequence s = TweenManager::CreateSequence();
        s.Append(TweenManager::To([v] { return *v; }, [v](float n) { *v = n; }, 1.0f, 0.4f))
            .AppendCallback([&calls] { ++calls; })
            .AppendInterval(0.3f)
            .Append(TweenManager::To([v] { return *v; }, [v](float n) { *v = n; }, 0.0f, 0.4f))
            .SetLoops(-1);
    }
    TweenManager::Update(kFrame);
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Measure([] { TweenManager::Update(kFrame); });
        benchmark::DoNotOptimize(values.data());
    }
    ReportAllocations(state, allocs);
    state.SetItemsProcessed(state.iterations() * count);
    // Must come before values and calls go out of scope, as the endless sequences still refer to
    // both.
    TweenManager::Clear();
}
BENCHMARK(BM_UpdateLoopingSequences)->Arg(3000);

}  // namespace
