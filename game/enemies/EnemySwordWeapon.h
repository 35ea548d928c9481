// The boss's sword: one slash that checks an arc in front of the boss's
// chest several times over 1.5 s. The boss steps its pending checks with its
// own clock, so a paused run freezes them. Hurts only through
// PlayerCtrl.HurtPlayer; owns only handles into the boss's model.
#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "game/combat/WeaponObj.h"

struct BOSSAI;

class EnemySwordWeapon : public WeaponObj {
public:
    using WeaponObj::Init;
    // `obj` is the boss's "weapon2" node; the slash is centred on its parent.
    void Init(engine::SceneObject* obj);
    void Fire() override;
    // Runs the checks that have come due.
    void Step(float dt);
    // Whether a hero at `hero` is inside the slash of a centre at `centre`
    // turned by `rotation`, with reach `reach` and arc `angle` degrees.
    static bool InArc(const engine::Vec3& centre, const engine::Quat& rotation, float reach, float angle,
                      const engine::Vec3& hero);
    void Cancel() { m_Pending = 0; }

    engine::ComponentRef<engine::ParticleSystem> m_Particle4_2;
    engine::ObjectRef m_PlayerPos;
    const BOSSAI* m_Boss = nullptr;

    static constexpr float kSlashSeconds = 1.5f;
    static constexpr float kFacingTurn = -30.0f;

private:
    void Check();
    std::array<float, 16> m_Due{};
    int32_t m_Pending = 0;
};
