// What the game does when its window loses focus or the app goes to the
// background: every sound goes quiet and a run in play opens its pause menu;
// coming back brings the sound back and leaves the menu up. Owns nothing but
// its pause handler.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace FocusPause {

// Registers the handler once, and the snapshot's "app" section.
void Install();
void OnAppPause(bool paused);
void AddSnapshot(nlohmann::json& s);

}  // namespace FocusPause
