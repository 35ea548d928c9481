// Wires the final boss into the game: which classes the boss pool and the
// boss projectile pools create, and the boss's fields in the state snapshot.
// Owns nothing; call once at start-up after InstallEnemies.
#pragma once

void InstallBoss();
