// Timing of one playback by the clock alone: when it started, whether it
// loops or is paused. The silent backend's truth about what is playing; it
// owns no audio and never reads a device.
#pragma once

namespace engine {

struct PlayClock {
    bool started = false;
    bool paused = false;
    bool loop = false;
    double start = 0;     // clock time the current pass began (shifted by pauses)
    double pausedAt = 0;
    double duration = 0;  // seconds of one pass

    void Start(double now, double passSeconds, bool looping) {
        started = true;
        paused = false;
        loop = looping;
        start = now;
        duration = passSeconds;
    }
    void Stop() { started = paused = false; }
    void Pause(double now) {
        if (!Running(now)) return;
        paused = true;
        pausedAt = now;
    }
    void Resume(double now) {
        if (!started || !paused) return;
        paused = false;
        start += now - pausedAt;
    }
    // Started and not yet through its pass (a loop never ends), paused or not.
    bool Running(double now) const {
        if (!started || duration <= 0) return false;
        double at = paused ? pausedAt : now;
        return loop || at - start < duration;
    }
    bool Playing(double now) const { return !paused && Running(now); }
};

}  // namespace engine
