// Registers the run-end and pause panels (revival, settlement, heal and
// weapon-trial offers, pause menu, home confirmation) with the panel
// registry. Call once from the composition root, before the registry fills.
#pragma once

void InstallRunEndPanels();
