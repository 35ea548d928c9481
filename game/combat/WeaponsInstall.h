// Wires the guns, projectiles, hit effects and auto-aim into the game: the
// projectile classes of pool kind 0, the hit-effect rings, the aim step, the
// held weapon for each table id, and the snapshot's ammunition. Call once
// from the composition root; registers, never runs gameplay itself.
#pragma once

#include <memory>

class BaseObj;

void InstallWeapons();
// The projectile class for a bullet-pool id: the energy ball for 6, the
// laser beam for 2, the plain projectile otherwise.
std::unique_ptr<BaseObj> MakeProjectile(int type, int id);
