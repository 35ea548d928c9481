// Plugs the audio into the boot sequence and frame loop: channel set-up,
// the per-frame step and music preloading. Called once by the game's main.
#pragma once

void InstallAudioHooks();
