// Recipes for every sound effect, by row name. Music is in Music.h.
#pragma once
#include <string>

#include "tools/sfxgen/Synth.h"

namespace sfx {
// Fills `out` with the finished effect; false for a name it has no recipe for.
bool MakeEffect(const std::string& name, Buf& out);
}  // namespace sfx
