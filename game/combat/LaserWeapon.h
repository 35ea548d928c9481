// The laser gun: after the controller's wind-up each trigger pull releases
// beams (a fan of 2 x split + 1) from the laser pool, one critical roll per
// burst step; a cartridge per pull outside rage. The beams strike on their
// own (LaserBullet).
#pragma once
#include "game/combat/WeaponObj.h"

class LaserWeapon : public WeaponObj {
public:
    void Fire() override;
    // One burst step: its own critical roll and a fan of beams.
    void BeamStep();
};
