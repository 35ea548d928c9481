/*
 * Stores callbacks that supply audio settings and game state, and wraps them in AudioCalls so
 * callers get a usable default when one is unset.
 */
#include "game/audio/AudioHooks.h"

#include <algorithm>
#include <cmath>

std::function<double()> AudioHooks::SoundValue;
std::function<double()> AudioHooks::MusicValue;
std::function<bool()> AudioHooks::InAngry;
std::function<int()> AudioHooks::BossCount;

void AudioHooks::Reset() {
    SoundValue = MusicValue = nullptr;
    InAngry = nullptr;
    BossCount = nullptr;
}

// Appends the names of unset hooks and leaves earlier entries in the list alone.
void AudioHooks::ListEmpty(std::vector<std::string>& out) {
    auto check = [&](bool filled, const char* name) {
        if (!filled) out.push_back(std::string("AudioHooks::") + name);
    };
    check(SoundValue != nullptr, "SoundValue");
    check(MusicValue != nullptr, "MusicValue");
    check(InAngry != nullptr, "InAngry");
    check(BossCount != nullptr, "BossCount");
}

namespace {
// A stored setting out of range must not blast or invert the volume.
double Volume(const std::function<double()>& f) {
    if (!f) return 1;
    double v = f();
    // Checked for finiteness first, since clamp lets NaN through. 1.7 becomes 1, -0.2 becomes 0,
    // and NaN or infinity becomes full volume.
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1;
}
}  // namespace

namespace AudioCalls {
double SoundValue() { return Volume(AudioHooks::SoundValue); }
double MusicValue() { return Volume(AudioHooks::MusicValue); }
// An unset hook reads as false.
bool InAngry() { return AudioHooks::InAngry && AudioHooks::InAngry(); }
int BossCount() { return AudioHooks::BossCount ? AudioHooks::BossCount() : 0; }
}  // namespace AudioCalls
