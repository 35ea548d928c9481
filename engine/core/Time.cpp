/*
 * Defines the shared clock values and turns frame time into whole physics steps. Reset must
 * restore the same values as the initialisers.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::deltaTime = 0;
float Time::unscaledDeltaTime = 0;
float Time::fixedDeltaTime = Time::kPhysicsStep;
double Time::time = 0;
double Time::unscaledTime = 0;
float Time::timeScale = 1;
int64_t Time::frameCount = 0;
int Time::targetFrameRate = 60;
bool Time::inFixedStep = false;

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    fixedDeltaTime = kPhysicsStep;
    time = unscaledTime = 0;
    timeScale = 1;
    frameCount = 0;
    targetFrameRate = 60;
    inFixedStep = false;
}

int StepAccumulator::Advance(float scaledDelta) {
    if (scaledDelta > 0) m_accum += scaledDelta;
    int steps = 0;
    // A small tolerance keeps 1/60 frames from drifting a step late.
    while (m_accum + 1e-6f >= m_step) {
        m_accum -= m_step;
        ++steps;
    }
    if (m_accum < 0) m_accum = 0;
    return steps;
}

}  // namespace engine
