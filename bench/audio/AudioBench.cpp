// Cost of the sound calls a fight makes every frame on the silent backend:
// effect plays through the channel pool, the per-frame step, and how many
// heap allocations a steady frame makes (should be none).
#include <benchmark/benchmark.h>


#include "engine/audio/AudioSystem.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "game/audio/GameSound.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundCore.h"
#include "game/framework/MonoBase.h"
#include "game/tables/ProgressionRows.h"
#include "bench/common/FrameAllocations.h"

namespace {
void SetUpAudio() {
    engine::Paths::SetContentDir(LS_BENCH_CONTENT_DIR);
    SoundTable::Init();
    engine::AudioSystem::Init(true);
    MusicManager::Reset();
    MusicManager::Init();
    for (int i = 0; i < 25; ++i) MusicManager::Update();
    // What a level start does: every effect loaded, every channel made.
    SoundCore::PreloadEffects();
}
void TearDownAudio() {
    MusicManager::Reset();
    SoundCore::Clear();
    SoundTable::Clear();
    engine::World::Get().Reset();
    engine::AudioSystem::Shutdown();
}
}  // namespace

// A busy frame: a shot, a hit, a death, a wall hit, then the frame step.
static void BM_FightFrame(benchmark::State& state) {
    SetUpAudio();
    FrameAllocations allocs;
    for (auto _ : state) {
        engine::Time::unscaledTime += 1.0 / 60;
        MonoBase::MusicMask = false;
        allocs.Measure([] {
            SoundCore::PlayLock(10, 1.2f);
            GameSound::BetShot(3);
            GameSound::EnemyDead(3);
            SoundCore::Play(100);
            MusicManager::Update();
        });
    }
    allocs.Report(state);
    TearDownAudio();
}
BENCHMARK(BM_FightFrame);

// The worst case the cap allows: 51 effects in flight, each frame stepping them.
static void BM_UpdateWithFullPool(benchmark::State& state) {
    SetUpAudio();
    for (int i = 0; i < 51; ++i) SoundCore::Play(118);
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Measure(MusicManager::Update);
        benchmark::DoNotOptimize(MusicManager::UseAudio.size());
    }
    allocs.Report(state);
    TearDownAudio();
}
BENCHMARK(BM_UpdateWithFullPool);
