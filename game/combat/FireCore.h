// The aiming mode of the fire controls: automatic (the nearest visible enemy)
// or manual (the right thumb drags the aim). Process-wide, never saved.
#pragma once
#include <cstdint>

enum class FireMode : int32_t { ManualAim = 0, AutoAim = 1 };

struct FireCore {
    static inline ::FireMode FireMode = ::FireMode::AutoAim;
};
