// Wires the level chest and the reward queue into the game: their panels,
// the spawner's chest hooks, the settlement's stop, the panels' links and
// their fields in the state snapshot. Owns nothing; call once at start-up.
#pragma once

void InstallChest();
