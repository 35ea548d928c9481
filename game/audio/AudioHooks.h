// What the audio needs from subsystems it must not link to: the two volume
// settings, rage mode and the live boss count. The composition root fills
// these in; empty ones read as full volume, no rage, no boss.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct AudioHooks {
    static std::function<double()> SoundValue;  // effect volume 0..1
    static std::function<double()> MusicValue;  // music volume 0..1
    static std::function<bool()> InAngry;       // rage mode is on
    static std::function<int()> BossCount;      // bosses alive

    static void Reset();
    // Names of the hooks nothing has filled in (the wiring check reports them).
    static void ListEmpty(std::vector<std::string>& out);
};

namespace AudioCalls {
double SoundValue();
double MusicValue();
bool InAngry();
int BossCount();
}  // namespace AudioCalls
