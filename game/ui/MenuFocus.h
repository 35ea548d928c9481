// Keyboard and game-controller play of every panel: a visible focus on one
// button of the topmost shown panel, moved by the arrows, the pad or the left
// stick and pressed by Enter or A; Escape, Backspace or B goes back (the
// panel's close button), and in a run Escape or Start pauses. Works on any
// shown panel's buttons and toggles, never on a named panel; owns only the
// focus and the ring drawn around it.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace MenuFocus {

// Registers the per-frame step and the snapshot's "focus" section.
void Install();
// One frame: reads this frame's keys and pad, moves, presses or goes back.
void Step();
// "Panel/element" of the focused button, empty without one.
std::string FocusedPath();
// The ring shows once keys or the pad have been used, until the next touch.
bool RingVisible();
void AddSnapshot(nlohmann::json& s);
// Forgets the focus (tests, shutdown).
void Reset();

}  // namespace MenuFocus
