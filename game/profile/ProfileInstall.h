// Plugs the profile into the boot sequence and the audio: the profile
// component on the boot object, the settings start-up action, the volumes
// the audio reads, and the achievement sound. Called once by the game's main.
#pragma once

void InstallProfileHooks();
