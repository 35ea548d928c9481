/*
 * Draws all numbers from one fixed-seed generator, so a run that never calls Seed repeats the same
 * sequence.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine::Random {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen(0x1a57u);
    return gen;
}
}  // namespace

void Seed(uint64_t seed) { Generator().seed(seed); }

float Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // 24 bits so that both ends can come out exactly.
    const uint64_t bits = Generator()() >> 40;
    const double t = double(bits) / double((1u << 24) - 1);
    return float(a + (double(b) - a) * t);
}

int Range(int a, int b) {
    if (b <= a) return a;
    // Widened to 64 bits because b - a can overflow int; Range(3, 6) has span 3 and gives 3, 4 or
    // 5.
    const uint64_t span = uint64_t(int64_t(b) - a);
    return int(a + int64_t(Generator()() % span));
}

float Value() { return Range(0.0f, 1.0f); }

}  // namespace engine::Random
