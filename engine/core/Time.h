// The engine's clocks: frame time, the fixed physics step, the scaled game
// clock and the unscaled clock. Only the engine loop advances them.
#pragma once
#include <cstdint>

namespace engine {

struct Time {
    static constexpr float kPhysicsStep = 0.02f;
    // Frames longer than this are clipped so a stall never runs away.
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    static float deltaTime;          // scaled time of this frame
    static float unscaledDeltaTime;  // real time of this frame
    static float fixedDeltaTime;     // scaled physics step (kPhysicsStep)
    static double time;              // scaled game clock, seconds since start
    static double unscaledTime;      // unscaled clock
    static float timeScale;          // global time scale, 1 by default
    static int64_t frameCount;
    static int targetFrameRate;
    static bool inFixedStep;         // true while physics steps run

    static void Reset();
};

// Fixed-step accumulator: how many physics steps a frame of scaled time owes.
class StepAccumulator {
public:
    explicit StepAccumulator(float step = Time::kPhysicsStep) : m_step(step) {}
    // Adds scaled frame time and returns the number of steps due now.
    int Advance(float scaledDelta);
    float Remainder() const { return m_accum; }
    void Reset() { m_accum = 0; }

private:
    float m_step;
    float m_accum = 0;
};

}  // namespace engine
