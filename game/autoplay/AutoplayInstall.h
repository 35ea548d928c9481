// Switches the autoplayer on for this process: it then plays every frame,
// fed in as the frame's input starts. Nothing is installed without the call,
// so a normal game never sees it.
#pragma once
#include "game/autoplay/AutoPlayer.h"

void InstallAutoplay(const AutoplayOptions& options = {});
