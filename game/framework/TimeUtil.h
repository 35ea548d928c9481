// One-shot delayed calls on the tween clock. They keep running while play is
// paused; an owner that must freeze sets the handle's time scale to 0 on
// "VantoAniPause" and back to 1 on "VantoResume".
#pragma once
#include <functional>

#include "engine/tween/Tween.h"

struct TimeUtil {
    static engine::Tween DelayInvoke(std::function<void()> action, float time);
};
