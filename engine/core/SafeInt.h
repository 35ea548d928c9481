// Integer arithmetic on values that come from saves or tables, where a
// signed overflow would be undefined: results stop at the type's limits.
#pragma once
#include <cstdint>
#include <limits>

namespace engine {

// a + b, held within int32_t.
constexpr int32_t AddClamped(int32_t a, int64_t b) {
    // A long long add cannot overflow for these ranges once b is capped.
    constexpr int64_t kLo = std::numeric_limits<int32_t>::min(), kHi = std::numeric_limits<int32_t>::max();
    const int64_t capped = b > 2 * kHi ? 2 * kHi : b < 2 * kLo ? 2 * kLo : b;
    const int64_t sum = int64_t(a) + capped;
    return int32_t(sum > kHi ? kHi : sum < kLo ? kLo : sum);
}

}  // namespace engine
