// 16-bit mono WAV writing and reading for the generator and its checker.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/sfxgen/Synth.h"

namespace sfx {
bool WriteWav(const std::string& file, const Buf& samples, int rate = kRate);
// The samples of a 16-bit PCM file as floats (mono, or the first channel).
std::optional<Buf> ReadWav(const std::string& file, int* rate = nullptr);
}  // namespace sfx
