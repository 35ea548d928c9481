// Wiring of the roguelike rules into the game: the run's picks in the state
// snapshot. Called once from the composition root; registers nothing else.
#pragma once

void InstallRules();
