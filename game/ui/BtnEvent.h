// Click handlers behind one shared half-second cool-down: after any button
// bound here fires, every such button ignores taps for 0.5 s of game time.
// Owns only the cool-down clock.
#pragma once
#include <functional>

namespace engine {
class Button;
}

struct BtnEvent {
    static double cdTime;
    static constexpr double kCoolDown = 0.5;

    static bool canClick();
    static void BindEvent(engine::Button* button, std::function<void()> action);
};
