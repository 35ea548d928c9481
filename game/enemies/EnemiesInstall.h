// Wires level set-up, the pause state, the spawner and the enemies into the
// game: component and pool registrations, framework hooks, the snapshot.
// Called once by the composition root; never called by game code.
#pragma once

struct EnemiesOptions {
    // Above 0: every that many seconds of play, every live enemy is killed
    // (headless runs that need kills without aiming).
    float testKillEnemiesEvery = -1;
};

void InstallEnemies(const EnemiesOptions& options = {});
