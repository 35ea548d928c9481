// The flamethrower: a continuous flame (a rage flame in rage) that hurts
// every enemy in a cone at the fire interval, with start, running and
// dying-away sounds. Uses a cartridge per shot outside rage. Owns its two
// message subscriptions and drops them when it goes; never keeps an enemy.
#pragma once
#include <cstdint>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ObjectRef.h"
#include "game/combat/WeaponObj.h"

class FlamethrowerWeapon : public WeaponObj {
public:
    ~FlamethrowerWeapon() override;

    void Init(engine::SceneObject* obj, int32_t id, engine::Transform* tran, engine::Transform* pos) override;
    using WeaponObj::Init;
    void BindEvent();
    // "StartFire": the next shot starts a new flame.
    void StartFire();
    // "ExitFire": the flame dies away, once per release.
    void ExitFire();
    // Every frame the trigger is not held: the flame goes out.
    void CeaseFire() override;
    void Fire() override;
    // One pass of the flame over every enemy in its cone.
    void DamagePass();

    engine::ObjectRef m_Obj, m_Obj2;  // "bullet3" normal, "bullet4" rage
    engine::ComponentRef<engine::ParticleSystem> m_FlamethrowerParticle, m_FlanethrowerParticle2;
    // Armed: the next shot plays the start sound. A fresh flamethrower is
    // armed, so the first release of a level has nothing to die away.
    bool m_IsStartFire = true;

private:
    bool IsFlame() const { return _id == kFlameId; }
    static void Show(const engine::ObjectRef& obj, const engine::ComponentRef<engine::ParticleSystem>& fx, bool on);
    bool m_Listening = false;
};
