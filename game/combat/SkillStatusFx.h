// The effect shown on an enemy under a skill's status (pool kind 8,
// "fx/skillstatus" + status): takes the object's particle effect when bound
// and plays it each time it is handed out. The enemy places and releases it.
#pragma once
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ObjectRef.h"
#include "game/framework/BaseObj.h"

class SkillStatusFx : public BaseObj {
public:
    void Bind() override;
    void Idle() override;

    engine::ComponentRef<engine::ParticleSystem> particle;
};
