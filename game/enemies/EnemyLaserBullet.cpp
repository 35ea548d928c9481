/*
 * Hurts the hero on each step in which Covers finds him inside the beam's flat strip.
 */
#include "game/enemies/EnemyLaserBullet.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "game/combat/PlayerCtrl.h"

// Works on the ground plane. With forward (0,0,1), the side axis is (1,0,0), so a hero at (0.5, y,
// 4) from the origin is 4 along and 0.5 aside: inside a beam of length 10. A forward pointing
// straight up or down has no flat direction and covers nothing.
bool EnemyLaserBullet::Covers(const engine::Vec3& origin, const engine::Vec3& forward, float length,
                              const engine::Vec3& hero) {
    engine::Vec3 f(forward.x, 0, forward.z);
    if (glm::length(f) < 1e-6f) return false;
    f = glm::normalize(f);
    const engine::Vec3 r(f.z, 0, -f.x);
    const engine::Vec3 d(hero.x - origin.x, hero.y, hero.z - origin.z);
    const float along = glm::dot(d, f);
    return along > 0 && along < length && std::fabs(glm::dot(d, r)) < kHalfWidth;
}

void EnemyLaserBullet::Update() {
    if (exit) return;
    if (Covers(transform->position(), transform->forward(), range, PlayerCtrl::GetRealPos()))
        PlayerCtrl::HurtPlayer(atkvalue);
}
