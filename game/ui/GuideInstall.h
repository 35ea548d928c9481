// Wires the tutorials into the game: the guide panels and hole masks, and the
// tutorial state that the level set-up, the controls, the aiming and the
// firing-mode choice consult. Call once from InstallUi.
#pragma once

void InstallGuides();
