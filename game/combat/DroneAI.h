// A companion drone on a template beside the hero: it hovers `hight` above
// the hero, follows with a lag and every `firedelay` seconds sends a rifle
// shot (never critical) out of its own position. Holds the hero's transform
// only through a checked handle; the shots belong to the projectile pool.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"

class Bullet;

class DroneAI : public engine::Component {
public:
    static constexpr int kRiflePool = 0;

    engine::ObjectRef target;  // the hero
    float hight = 2.5f;        // also sets the shot range
    float radius = 1;          // not read
    float firedelay = 1.5f;
    float realatk = 0;         // not read
    float _firedelay = 0;
    float speed = 2;
    float bulletmove = 15;
    engine::Vec3 padingpos{0};
    engine::Vec3 euler{15, -30, 0};

    void Fire();
    void Firepos(const engine::Vec3& dir);
    // One frame: the timer, the follow and, when due, a shot.
    void Tick(float dt);
    // Sets a shot off from `from`, away from the hero.
    void AimShot(Bullet& shot, const engine::Transform& from, const engine::Vec3& heroPos) const;
    Bullet* lastShot = nullptr;
    int shotsFired = 0;

    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool m_HadTarget = false;
};
