// The sword: three strikes in a combo (four in rage) that hurt every enemy
// in a cone in front of the hero, each strike with its own reach, angle,
// number of damage passes and damage factor, its slash effect and sound.
// The controller runs the combo timing; this only strikes. Uses no
// ammunition; never keeps an enemy between passes.
#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "game/combat/WeaponObj.h"

namespace engine {
class Transform;
}

// The cone both the sword and the flame hurt in: the hero's true facing
// (his model yaw carries +30), reach and full opening angle in degrees.
namespace WeaponCone {
// The facing on the ground with the model's +30 taken off.
engine::Vec3 Facing(const engine::Transform& hero);
// `enemy` relative to the hero's feet lies within `reach` and within half
// the angle of `facing`; an enemy on the edge is inside.
bool Inside(const engine::Vec3& facing, const engine::Vec3& heroPos, const engine::Vec3& enemy, float reach,
            float angle);
}  // namespace WeaponCone

class SwordWeapon : public WeaponObj {
public:
    static constexpr int32_t kStrikes = 4;
    // A strike's damage passes spread over this long.
    static constexpr float kPassSpread = 1.5f;

    void Init(engine::SceneObject* obj, int32_t id, engine::Transform* tran, engine::Transform* pos) override;
    using WeaponObj::Init;
    // Only the swing interval gates a strike: the blade has no magazine.
    bool CanFire() override;
    void CeaseFire() override {}
    // Strike number AtkCount (the controller advances it afterwards).
    void Fire() override;

    // Reach of strike n in whole units (talent and bonus range included).
    int32_t StrikeReach(int32_t n) const;
    // One damage pass of strike n over every enemy in its cone.
    void DamagePass(int32_t n);

    // The strike effects: m_Particle1..4 normal, m_Particle1_2..4_2 rage.
    engine::ObjectRef m_Particle1, m_Particle2, m_Particle3, m_Particle4;
    engine::ObjectRef m_Particle1_2, m_Particle2_2, m_Particle3_2, m_Particle4_2;
    engine::ObjectRef Strike(int32_t n, bool rage) const;

private:
    // A strike's passes: the first now, the others spread over 1.5 s.
    void StrikeStep(int32_t n);
    // Clamped to the row's lists, so a short row never reads past its end.
    int32_t Clamp(int32_t n) const;
    void PlayStrikeFx(int32_t n);
};
