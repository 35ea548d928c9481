// The gun the hero holds: when a shot may go (fire interval, magazine), the
// one critical roll per trigger pull, bursts of fans of projectiles from the
// bullet pool, muzzle effects and sounds, and the reload. The controller
// pulls the trigger; the projectiles fly on their own (Bullet). Holds only
// handles to the hero's objects, so a hero destroyed first is harmless.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ObjectRef.h"
#include "game/framework/MonoTween.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
struct Weapon;

class WeaponObj {
public:
    // Weapon ids with special handling.
    static constexpr int32_t kShotgunTableId = 2;
    static constexpr int32_t kLaserId = 2;
    static constexpr int32_t kFlameId = 3;
    static constexpr int32_t kGrenadeId = 4;
    static constexpr int32_t kSwordId = 5;
    static constexpr int32_t kBallLaserId = 6;
    static constexpr float kBurstSpacing = 0.1f;

    WeaponObj();
    virtual ~WeaponObj();
    WeaponObj(const WeaponObj&) = delete;
    WeaponObj& operator=(const WeaponObj&) = delete;

    // `obj` is the model "W_"+id under the hero's "weapon" holder, `tran` the
    // hero's root, `pos` the hero's "bulletpos" (its first child is the muzzle).
    virtual void Init(engine::SceneObject* obj, int32_t id, engine::Transform* tran, engine::Transform* pos);
    // The same with the muzzle holder found by name under the hero.
    void Init(engine::SceneObject* obj, int32_t id, engine::Transform* tran, const std::string& muzzle);

    virtual void Refreshinfo();
    void InAngry(bool a);
    static void ChangeSpeed(engine::ParticleSystem* particle, float speed);
    virtual void PlayFX();
    virtual double GetFSpeed() { return realfspeed; }
    // Starts (or restarts) the reload.
    void CheckAmmo();
    void SetActive(bool a);
    // The interval has passed and a round is left. An empty magazine with no
    // reload pending (one lost with a scene change) starts one here.
    virtual bool CanFire();
    virtual void CeaseFire() {}
    virtual void Fire();
    // Runs `action` once per burst shot, 0.1 s apart, the first at once.
    void ForAtk(std::function<void()> action);
    // One burst shot: a fan of projectiles (rage and normal do the same).
    void AAtk(int32_t weaponid, int32_t atkSplitCount, float PCritical, float bc);
    void NAAtk(int32_t weaponid, int32_t atkSplitCount, float PCritical, float bc);

    bool Reloading() const { return monoTween.IsPlaying(); }
    // Yaw offset of projectile i of a fan, relative to the hero's model yaw.
    static float FanOffset(int32_t i);
    // Projectiles in one burst shot.
    static int32_t ShotCount(int32_t tableId, int32_t atkSplitCount);
    // Muzzle pitch for the interval: faster firing sounds higher, kept sane.
    static float FirePitch(float baseSpeedAtk, float currentSpeedAtk);

    engine::ObjectRef gameObject;
    engine::ObjectRef transform;  // the model's transform, through its object
    const Weapon* weaponset = nullptr;
    int32_t _id = 0;
    std::vector<int32_t> rangeatk;
    engine::ObjectRef bpos;
    engine::ObjectRef btran;
    engine::ObjectRef bcpos;
    std::vector<engine::ComponentRef<engine::ParticleSystem>> _bfxs;
    double firetime = -1e9;
    std::vector<int32_t> firesound, CheckAmmoStart, CheckAmmoEnd;
    MonoTween monoTween;
    bool angry = false;
    float realchange = 0;
    int32_t realatk = 0;
    double realfspeed = 0;
    float realrepel = 0;
    float realmovespeed = 0;

    // The sword's combo counter and its row (the controller's combo reads them).
    int32_t AtkCount = 0;
    const Weapon* m_Weapon = nullptr;

protected:
    // One trigger pull's shot: what every burst step of it fires.
    struct Shot {
        int32_t id = 0, split = 0;
        float roll = 0, bc = 1;
        bool rage = false;
    };
    // ForAtk for a gun's shot, without a heap-held action per pull.
    void ForShots(const Shot& shot);
    void FireShot(const Shot& shot);
    // The hero's weapon id as the profile equips it (table id).
    int32_t EquippedTableId() const;
    void ReloadDone();
    // Burst steps outlive nothing: they check this before touching the weapon.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
