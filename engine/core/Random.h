// Seedable random numbers: floats from a closed range, integers from a
// half-open range. One process-wide generator; tests reseed it.
#pragma once
#include <cstdint>

namespace engine::Random {
void Seed(uint64_t seed);
// Uniform in [a, b], both ends included.
float Range(float a, float b);
// Uniform in [a, b); returns a when b <= a.
int Range(int a, int b);
// Uniform in [0, 1].
float Value();
}  // namespace engine::Random
