// Wires the settings, the save-slot list and the notice dialog into the game:
// their panels, the screen size and resolution the settings apply, what a
// save slot captures of a run, the notice about unreadable saved data once
// the main menu is up, and their snapshot fields. Call once from the
// composition root, after every other Install call (it wraps their hooks).
#pragma once
#include <cstdint>
#include <functional>

struct SettingsOptions {
    // Sets the output resolution; empty = only the recorded screen size
    // changes (headless runs and tests).
    std::function<void(int32_t width, int32_t height, bool fullscreen)> setResolution;
};

void InstallSettings(SettingsOptions options = {});
