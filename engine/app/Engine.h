// The main loop and its one fixed order of calls within a frame:
//   1. input            (Stage::Input systems: event pump, script runner)
//   2. physics steps    (starts, then OnFixedUpdate, then physics-step
//                        routines, once per 0.02 s of scaled time due)
//   3. per-frame calls  (starts, then OnUpdate by update order)
//   4. tweens, routines (Stage::Tweens systems, then frame routines)
//   5. late systems     (Stage::Late: layout, camera-facing things)
//   6. end of frame     (end-of-frame routines, deferred destroys, scene
//                        activation)
//   7. render           (Stage::Render systems)
// Modules plug in as systems so the loop depends on none of them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class Stage { Input, Tweens, Late, EndOfFrame, Render, Count };

struct EngineConfig {
    bool headless = false;     // fixed 1/60 s frames as fast as possible
    bool fixedStep = false;    // fixed 1/60 s frames even with a window
    int64_t maxFrames = -1;    // quit after this many frames
    double maxSeconds = -1;    // quit after this much game time
    // Skip the render stage except through RenderNow (a scripted offscreen
    // run draws only the frames its screenshots take).
    bool renderOnDemand = false;
};

namespace Engine {
void Configure(const EngineConfig& config);
const EngineConfig& Config();

using System = std::function<void()>;
void AddSystem(Stage stage, System system);
void ClearSystems();

// Runs the render stage now, on the state the last frame left.
void RenderNow();
// Runs one frame of `frameSeconds` real time through the fixed order.
void Frame(float frameSeconds);
// Loops until Quit, the frame or time limit; returns the exit code.
int Run();
// Runs the loop, then calls `done` with the exit code. On the desktop (and in
// a headless wasm run) that is Run() and `done` is called before it returns;
// a browser page instead gets one frame per animation frame and `done` is
// called from the last one, after RunThen has long returned.
void RunThen(std::function<void(int)> done);
// True once the frame or time limit of the configuration is reached.
bool LimitReached();
void Quit(int exitCode = 0);
bool QuitRequested();
int ExitCode();
// Forgets the quit request (tests run several loops in one process).
void ResetQuit();
}  // namespace Engine

}  // namespace engine
