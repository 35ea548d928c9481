// The ball-laser gun's energy ball: a slow ball that pulses damage at every
// enemy around it every 0.08 s while it flies, leaves at once on a wall and
// fades for a second at the end of its range. Pooled under kind 0, id 6.
#pragma once
#include <vector>

#include "engine/tween/Tween.h"
#include "game/combat/Bullet.h"

class BallLaserBullet : public Bullet {
public:
    static constexpr float kFadeTime = 1.0f;
    static constexpr float kFadeTo = 0.2f;
    static constexpr float kDrift = 1e-5f;

    ~BallLaserBullet() override { StopFade(); }

    void Bind() override;
    void Idle() override;
    void Exit() override;
    void Update() override;
    void CheckGrounded() override;
    void hitenemy() override;

    float m_AtkRadius = 1.5f;
    std::vector<EnemyObj*> m_AtkedEnemy;
    std::vector<engine::Vec4> m_ParticleColors;  // start colours A and B per effect
    std::vector<engine::ComponentRef<engine::ParticleSystem>> m_ParticleMaterials;
    bool isAwake = false;
    bool isGround = false;
    float atkSpan = 0.08f;
    float curAtkSpan = 0;

private:
    void SetTint(float alpha);
    void StopFade();
    engine::Tween m_fade, m_shrink;
    float m_tint = 1;
};
