// Connects the run-end and pause panels to the run they end: the hero, the
// spawner, the level state, the run switches, and the video contract.
// Called by InstallServices; holds nothing.
#pragma once

void WireRunEndLinks();
