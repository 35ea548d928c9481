// Wires the panel framework into the game: its component types, the panel
// classes it builds (loading screen, busy overlay), the registry start-up
// action, the loading screen and boot bar hooks, and the snapshot's shown
// panels. Call once from the composition root, after InstallText.
#pragma once

void InstallUi();
