// Wires the platform services into the game: their components for scene
// and template files, the service settings, the local kits' per-frame
// delivery, the start-up gate's boot action, the video contract behind the
// panels' video buttons, and the "services" block of the state snapshot.
// Call once from the composition root.
#pragma once

void InstallServices();
