// Wires the main menu and shop hub into the game: the panel classes the
// registry builds for their names. Call once from the composition root.
#pragma once

void InstallMeta();
