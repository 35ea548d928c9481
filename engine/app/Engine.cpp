/*
 * Owns the process-wide loop state: configuration, system lists by stage, the physics step
 * accumulator and the quit request. Frame carries one slice of real time through input, physics
 * steps, updates, late work and rendering, and sets the Time clocks before the code that reads
 * them runs. Run calls Frame until Quit or a limit stops it, either with fixed 1/60 s slices or
 * with measured time.
 */
#include "engine/app/Engine.h"

#include <SDL2/SDL_timer.h>

#include <array>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine::Engine {
namespace {
EngineConfig g_config;
std::array<std::vector<System>, size_t(Stage::Count)> g_systems;
StepAccumulator g_steps;
bool g_quit = false;
int g_exitCode = 0;

// Calls the systems of a stage in the order AddSystem appended them.
void RunStage(Stage stage) {
    auto& list = g_systems[size_t(stage)];
    for (size_t i = 0; i < list.size(); ++i) list[i]();
}
}  // namespace

void Configure(const EngineConfig& config) { g_config = config; }
const EngineConfig& Config() { return g_config; }

void AddSystem(Stage stage, System system) { g_systems[size_t(stage)].push_back(std::move(system)); }
void ClearSystems() {
    for (auto& list : g_systems) list.clear();
}

void Frame(float frameSeconds) {
    World& world = World::Get();
    // The clamp comes before anything reads the time, so a long stall counts as kMaxFrameTime on
    // both clocks and cannot demand a burst of physics steps.
    if (frameSeconds > Time::kMaxFrameTime) frameSeconds = Time::kMaxFrameTime;
    if (frameSeconds < 0) frameSeconds = 0;
    Time::unscaledDeltaTime = frameSeconds;
    Time::deltaTime = frameSeconds * Time::timeScale;
    Time::fixedDeltaTime = Time::kPhysicsStep;

    RunStage(Stage::Input);

    const int steps = g_steps.Advance(Time::deltaTime);
    const double frameStart = Time::time;
    for (int i = 0; i < steps; ++i) {
        world.RunStarts();
        Time::inFixedStep = true;
        // Physics code sees the clock at the end of its own step: with a frame start of 10.0 and
        // steps of 0.02, the first sees 10.02 and the second 10.04.
        Time::time = frameStart + double(Time::kPhysicsStep) * (i + 1);
        world.RunFixedUpdate();
        Routines::ResumePhysicsStep();
        Time::inFixedStep = false;
    }
    // The game clock ends the frame exactly one frame later, whatever the steps did.
    Time::time = frameStart + Time::deltaTime;
    Time::unscaledTime += frameSeconds;

    world.RunStarts();
    world.RunUpdate();

    RunStage(Stage::Tweens);
    Routines::ResumeFrame();
    RunStage(Stage::Late);

    Routines::ResumeEndOfFrame();
    RunStage(Stage::EndOfFrame);
    world.RunEndOfFrame();
    SceneManager::Update();

    if (!g_config.renderOnDemand) RunStage(Stage::Render);
    ++Time::frameCount;
}

void RenderNow() { RunStage(Stage::Render); }

int Run() {
    const double kFixed = 1.0 / 60.0;
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    while (!g_quit) {
        if (LimitReached()) break;
        if (g_config.headless || g_config.fixedStep) {
            Frame(float(kFixed));
            if (!g_config.headless) {
                // Pace a fixed-step window to the target rate.
                const double target = 1.0 / (Time::targetFrameRate > 0 ? Time::targetFrameRate : 60);
                const double spent = double(SDL_GetPerformanceCounter() - last) / freq;
                if (spent < target) SDL_Delay(uint32_t((target - spent) * 1000));
                last = SDL_GetPerformanceCounter();
            }
            continue;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / freq;
        const double target = 1.0 / (Time::targetFrameRate > 0 ? Time::targetFrameRate : 60);
        // Too early for a frame: last stays unchanged, so dt keeps growing over the next passes.
        // At 60 fps a dt of 10 ms sleeps 6 ms, as the fraction is cut off, and then the time is
        // measured again.
        if (dt < target) {
            SDL_Delay(uint32_t((target - dt) * 1000));
            continue;
        }
        last = now;
        Frame(float(dt));
    }
    return g_exitCode;
}

// A negative limit means none. Frame raises frameCount at its end, so maxFrames 3 allows three
// whole frames.
bool LimitReached() {
    return (g_config.maxFrames >= 0 && Time::frameCount >= g_config.maxFrames) ||
           (g_config.maxSeconds >= 0 && Time::time >= g_config.maxSeconds);
}

void Quit(int exitCode) {
    g_quit = true;
    // A later plain Quit() keeps an earlier failure code, while a later non-zero code replaces it.
    if (exitCode != 0 || g_exitCode == 0) g_exitCode = exitCode;
}
bool QuitRequested() { return g_quit; }
int ExitCode() { return g_exitCode; }
void ResetQuit() {
    g_quit = false;
    g_exitCode = 0;
    g_steps.Reset();
}

}  // namespace engine::Engine
