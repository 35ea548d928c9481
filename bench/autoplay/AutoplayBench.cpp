// One whole autoplayed level, headless: from the boot through the menu to
// the first level passed. Reports the time per frame and how many seconds
// of play run per second of wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "CommandLine.h"
#include "GameApp.h"
#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "game/autoplay/AutoplayInstall.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"

namespace {

void QuitOnPass() { engine::Engine::Quit(0); }

void BM_AutoplayedLevel(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "ls-bench-autoplay";
    std::filesystem::remove_all(data);
    CommandLine cl;
    cl.headless = true;
    cl.seed = 7;
    cl.seconds = 600;  // a level that never ends still ends the benchmark
    cl.dataDir = data.string();
    cl.contentDir = LS_CONTENT_DIR;
    // Installed here rather than through the command line: the game's own
    // install stays out, and only one autoplayer runs.
    InstallAutoplay();
    Msger::AddListener(GMsg::PassLevel, &QuitOnPass);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int code = RunGame(cl, "bench_autoplay");
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) state.SkipWithError("the game quit with an error");
        const double frames = double(engine::Time::frameCount);
        state.counters["frames"] = frames;
        state.counters["ms_per_frame"] = frames > 0 ? wall * 1000 / frames : 0;
        state.counters["sim_s_per_wall_s"] = wall > 0 ? engine::Time::time / wall : 0;
        state.counters["game_seconds"] = engine::Time::time;
        state.counters["levels"] = AutoPlayer::Instance().stats().levelsPassed;
    }
    std::filesystem::remove_all(data);
}
// The game runs once per process: its boot state is not meant to be rebuilt.
BENCHMARK(BM_AutoplayedLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
