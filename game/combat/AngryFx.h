// A rage orb (pool kind 6, "fx/fx_angry" + 0..3): once handed out it flies
// at the hero, covering a fixed share of the remaining way each frame, and
// goes back to its pool after 1 s or within 0.5 units of him. Registered
// for frame updates only while out of its pool.
#pragma once
#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ObjectRef.h"
#include "game/framework/BaseObj.h"

class AngryFx : public BaseObj {
public:
    static constexpr float kLife = 1.0f;
    static constexpr float kReach = 0.5f;
    static constexpr float kPull = 6.0f;
    static constexpr int kKinds = 4;

    void Bind() override;
    void Idle() override;
    void Exit() override;
    void AddUpdate() override;
    void Update() override;

    // Sends a ring of orbs of every kind in toward `center`.
    static void Gather(const engine::Vec3& center);

    engine::ComponentRef<engine::ParticleSystem> particle;
    double starttime = 0;

private:
    bool m_Registered = false;
};
