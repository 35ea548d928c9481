// The boss's ball of lightning: a slow pooled projectile that hurts the hero
// at a fast fixed rate while he is near it, stops dead at a wall, and at the
// end of its life fades and shrinks for a second before going back to its
// pool. Hurts only through PlayerCtrl.HurtPlayer.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/enemies/EnemyBullet.h"

namespace engine {
class ParticleSystem;
}

class EnemyBallLaserBullet : public EnemyBullet {
public:
    void Bind() override;
    void Idle() override;
    void Exit() override;
    void Update() override;

    float m_AtkRadius = 1.5f;
    // The start colours of every child particle system, as built.
    std::vector<engine::Vec4> m_ParticleColors;
    std::vector<engine::ComponentRef<engine::ParticleSystem>> m_ParticleMaterials;
    bool isAwake = true;
    bool isGround = false;
    float atkSpan = 0.08f;
    float curAtkSpan = 0;
    engine::Vec3 dir{0};
    bool isrun = true;

    // The hero's own radius counted into the reach (0 without a hero).
    static float HeroRadius();
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kProbeExtra = 0.8f;

private:
    void Park();
    engine::Tween m_Fade, m_Shrink;
    bool m_Fading = false;
};
