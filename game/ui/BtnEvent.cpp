/*
 * Wraps click actions in a time check shared by all bound buttons.
 */
#include "game/ui/BtnEvent.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"

double BtnEvent::cdTime = 0;

bool BtnEvent::canClick() { return engine::Time::time >= cdTime; }

void BtnEvent::BindEvent(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    button->onClick.AddListener([action = std::move(action)] {
        if (!canClick()) return;
        // Set before the action runs: a click at 10.0 blocks until 10.5, which itself passes.
        cdTime = engine::Time::time + kCoolDown;
        if (action) action();
    });
}
