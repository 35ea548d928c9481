// The boss's laser beam: a pooled attack object that hurts the hero on every
// physics step he stands inside its strip (ahead of its origin, within
// 0.75 to either side). It has no life of its own: the boss that fired it
// sends it back to the pool when its sweep ends.
#pragma once
#include "engine/core/Math.h"
#include "game/enemies/EnemyBullet.h"

class EnemyLaserBullet : public EnemyBullet {
public:
    void Update() override;

    // Whether a hero at `hero` stands in a beam at `origin` facing `forward`
    // (the beam's own height counts as 0) of length `length`.
    static bool Covers(const engine::Vec3& origin, const engine::Vec3& forward, float length,
                       const engine::Vec3& hero);

    static constexpr float kHalfWidth = 0.75f;
};
