// An enemy's attack object: a projectile that flies forward until it meets
// the hero, a wall or the end of its range, or a stationary attack effect
// that only lives a while. Pooled, stepped each physics step while play
// runs; it hurts the hero only through PlayerCtrl.HurtPlayer.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "game/framework/BaseObj.h"

namespace engine {
class ParticleSystem;
}

class EnemyBullet : public BaseObj {
public:
    void Bind() override;
    void Idle() override;
    void Exit() override;
    void AddUpdate() override;
    void Update() override;

    // Arms it: kind, speed, damage; its life is range / speed (2 s when the
    // speed is not above 0, so a still effect always ends).
    void SetMoveSpeed(int32_t at, double speed, int64_t atk);
    // Out of sight at once; it still leaves only when its life is over.
    void Push();
    void Play();

    // Bumped each time it goes back to the pool.
    uint32_t generation() const { return m_Generation; }

    float movespeed = 0;
    engine::ComponentRef<engine::ParticleSystem> particle;
    float range = 0;
    bool isC = false;
    int32_t atktype = 0;
    int64_t atkvalue = 0;
    float spwantime = 0;
    float lefttime = 2;
    engine::Vec3 _dir{0, 0, 1};

    static constexpr float kHitDistance = 0.5f;
    static constexpr float kDefaultLife = 2.0f;

private:
    bool m_Registered = false;
    uint32_t m_Generation = 0;
};
