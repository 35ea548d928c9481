// The music loops: a tiny step sequencer (drums, bass, pads, arpeggio and
// lead) rendering bars that wrap around, so every loop joins seamlessly.
#pragma once
#include <string>

#include "tools/sfxgen/Synth.h"

namespace sfx {
// Fills `out` with the finished loop; false for a name it has no song for.
bool MakeMusic(const std::string& name, Buf& out);
// Peak level of every loop: well under the effects so the fight reads.
constexpr double kMusicPeak = 0.42;
}  // namespace sfx
