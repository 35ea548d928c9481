// The plain projectile (rifle, shotgun, grenade gun, eighth gun): flies each
// physics step, stops at walls, hits every enemy it overlaps once until its
// piercing runs out; the grenade gun's shell blows up instead. Pooled under
// kind 0; owns its list of enemies already hit, never an enemy.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ObjectRef.h"
#include "game/framework/BaseObj.h"

class EnemyObj;
struct Weapon;

class Bullet : public BaseObj {
public:
    // The grenade gun's table id: its shells explode.
    static constexpr int32_t kGrenadeTableId = 5;

    Bullet();

    void Bind() override;
    void Idle() override;
    void Exit() override;
    void AddUpdate() override;
    void Update() override;

    virtual void SetRange(float r, float m);
    virtual void SetDir(const engine::Vec3& d) { _dir = d; }
    void SetRepel(double r) { repel = float(r); }
    virtual void CheckGrounded();
    virtual void hitenemy();
    virtual void PlayFx(const engine::Vec3& pos);
    virtual void PlayWallFx(const engine::Vec3& pos, int32_t id);

    void SetPostion(const engine::Vec3& pos);
    // Distance to p on the ground plane.
    float Hitdirenemy(const engine::Vec3& p) const;
    void Grenade();
    void Grenade2();
    bool IsGrenade() const;

    float movespeed = 12;
    double lifetime = 0;
    engine::ComponentRef<engine::ParticleSystem> particle;
    float range = 0;
    int32_t m_AtkPenetrateCount = 1;
    const Weapon* weapontable = nullptr;
    float repel = 0;
    engine::Vec3 _dir{0};
    bool Crit = false;
    float CritValue = 1;
    std::vector<EnemyObj*> m_EnemyList;
    bool isrun = false;
    // The hero's facing at launch (kept for the record; walls are probed
    // along the flight direction, which carries the fan angle).
    engine::Vec3 dir{0, 0, 1};

protected:
    // The ground-plane flight direction; +z when it has none.
    engine::Vec3 FlightDir() const;
    // Damage of a hit: the critical multiplier times the attack right now.
    int64_t Damage() const;
    // Moves along the flight direction by one step.
    void StepForward(float dist);
    bool m_registered = false;
};
