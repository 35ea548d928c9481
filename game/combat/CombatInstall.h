// Wires the hero's subsystem into the game: its components for template
// files, its start-up and frame hooks, the skill keys and its snapshot
// fields. Called once by the composition root; registers, never runs play.
#pragma once

void InstallCombat();
