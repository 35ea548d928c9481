// Wiring of the in-run HUD and the draft panels: their panel classes for
// the registry and the run hooks they read. Called once from the
// composition root, before the panel registry is filled.
#pragma once

void InstallHud();
