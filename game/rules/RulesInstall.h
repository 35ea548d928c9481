// Wiring of the roguelike rules into the game: the effect rules of every
// enemy (their effect objects, the summoned areas' frame step and level
// clean-up) and the run's picks and casts in the state snapshot. Called
// once from the composition root.
#pragma once

// The effect rules alone (tests and benchmarks that build a level by hand).
void InstallEffectRules();
void InstallRules();
