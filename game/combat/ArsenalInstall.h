// Wires the sword, the flamethrower, the laser gun and the four skills into
// the game: the held weapon for each table id, the rage orb and status
// effect classes of pool kinds 6 and 8, the skills' start-up and frame step,
// the hero's skill calls, and the snapshot's skill fields. Call once from
// the composition root, after the guns; registers, never plays.
#pragma once
#include <cstdint>
#include <memory>

class BaseObj;
class WeaponObj;

void InstallArsenal();
// The weapon class for a Weapon table id: sword 6, flamethrower 4, laser
// gun 3, the plain gun otherwise.
std::unique_ptr<WeaponObj> MakeArsenalWeapon(int32_t tableId);
// The classes pool kinds 6 (rage orbs) and 8 (status effects) create.
std::unique_ptr<BaseObj> MakeAngryFx(int type, int id);
std::unique_ptr<BaseObj> MakeSkillStatusFx(int type, int id);
