// A small level for the guns: a hero at the origin facing +z, bullet pools
// from tiny templates, enemies as plain records the hooks hand out, walls as
// ground rectangles, an in-memory profile, and a clock the test advances.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/BallLaserBullet.h"
#include "game/combat/BulletFxCore.h"
#include "game/combat/LaserBullet.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/WeaponObj.h"
#include "game/combat/WeaponTargets.h"
#include "game/combat/WeaponsInstall.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/MonoBase.h"
#include "game/framework/MonoTween.h"
#include "game/framework/Msger.h"
#include "game/framework/PoolManager.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

// Stands for an enemy in the weapon code, which sees it only as an opaque EnemyObj pointer. The
// hooks below write what happened to it into these fields, and tests read them back.
struct FakeEnemy {
    engine::Vec3 pos{0};
    float radius = 0.5f;
    bool alive = true;
    int hits = 0;
    int64_t damage = 0;
    bool lastCrit = false;
    engine::Vec3 lastDir{0};
    float lastRepel = 0;

    // The cast only disguises the address. It must go back through of() before use, and nothing
    // may dereference it as an EnemyObj.
    EnemyObj* handle() { return reinterpret_cast<EnemyObj*>(this); }
    static FakeEnemy* of(EnemyObj* e) { return reinterpret_cast<FakeEnemy*>(e); }
};

// An obstacle on the ground: x in [x0, x1], z in [z0, z1].
struct Wall {
    // Keep x0 <= x1 and z0 <= z1: WallOn compares against them directly when a segment runs
    // parallel to an axis.
    float x0, z0, x1, z1;
};

// Base fixture for the gun tests. SetUp builds the level, Stats and Hold arm the hero, Step and
// Frames move time on, and Live lists the projectiles in flight.
class WeaponWorld : public ::testing::Test {
public:
    // Yaw in degrees from the forward vector: 0 along +z, 90 along +x, negative towards -x. It is
    // public so that free helper functions can call it.
    static float YawOf(const Bullet& b) {
        const engine::Vec3 f = b.transform->forward();
        return std::atan2(f.x, f.z) * engine::kRadToDeg;
    }

protected:
    // Clears the static state first, then installs hooks, profile, tables and pools in the order
    // they depend on each other.
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Templates::ClearCache();
        engine::TweenManager::Clear();
        engine::Time::Reset();
        engine::Time::time = 100;
        engine::Time::fixedDeltaTime = 0.02f;
        // A fixed seed makes the random rolls the same on each run.
        engine::Random::Seed(7);
        Msger::Clear();
        Table::Clear();
        TweenCore::Clear();
        PoolManager::Clear();
        BulletFxCore::Clear();
        WeaponTargets::Reset();
        PlayerCtrl::Clear();
        GameHooks::Reset();
        // Must follow the Reset above, which would otherwise drop it.
        GameHooks::IsGamePlay = [] { return true; };
        engine::Paths::SetContentDir(LS_WEAPONS_FIXTURES);

        // The in-memory store goes in before the profile is created, so whatever the profile saves
        // stays out of real storage.
        engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
        ProfileHooks::Reset();
        profile = std::make_unique<UserData>();
        profile->OnCreate();
        profile->RefreshPlayerProperty();

        std::vector<Weapon> rows(8);
        for (int i = 0; i < 8; ++i) {
            // Table ids start at 1 while guns and pools count from 0, so table id 5 in rows[4] is
            // gun 4.
            rows[size_t(i)].Id = i + 1;
            rows[size_t(i)].Speed = 10;
            // In rage the tests expect speed 10 * 2 = 20 and a knock-back of 1.5 from these
            // values.
            rows[size_t(i)].ZSpeed = 2;
            rows[size_t(i)].Repel = 1;
            rows[size_t(i)].ZRepel = 1.5;
            rows[size_t(i)].AtkFloat = {0, 1};
        }
        rows[4].Angel = 2.2;  // the grenade's blast radius
        WeaponTable::SetRows(rows);

        GameEnter::gamebase = engine::SceneObject::Create("gamebase");
        engine::SceneObject* loop = engine::SceneObject::Create("loop");
        // Step and Live work through MonoBase::Instance, so the component has to exist before
        // either is called.
        loop->AddComponent<MonoBase>();

        // Guns 3 and 5 get no pool, so a test cannot launch their projectiles. The templates load
        // from the content directory set above.
        for (int id : {0, 1, 2, 4, 6, 7})
            PoolManager::bulletpool[id].Init(0, id, engine::Templates::Load("bullet" + std::to_string(id)), 10,
                                             &MakeProjectile);
        BulletFxCore::Init();

        hero = engine::SceneObject::Create("hero");
        hero->transform().SetEulerAngles(engine::Vec3(0, 30, 0));  // the model carries +30 on its yaw
        // Nested the way the shipped hero holds it.
        engine::SceneObject* body = engine::SceneObject::Create("anim", hero);
        // Hold passes this object's name to the gun, which has to find it below the hero although
        // it is not a direct child.
        engine::SceneObject* bulletpos = engine::SceneObject::Create("bulletpos", body);
        engine::SceneObject* muzzle = engine::SceneObject::Create("muzzle", bulletpos);
        muzzle->transform().SetLocalPosition(engine::Vec3(0));
        model = engine::SceneObject::Create("W_0", hero);

        // Reads the enemy list at call time. Because gathered targets may be kept, AddEnemy
        // invalidates them, and a test that moves an enemy by hand must invalidate them or let the
        // clock advance.
        WeaponTargets::Gather = [this](std::vector<WeaponTargets::Target>& out) {
            for (auto& e : enemies) out.push_back({e->handle(), e->pos, e->radius});
        };
        WeaponTargets::IsAlive = [](EnemyObj* e) { return FakeEnemy::of(e)->alive; };
        WeaponTargets::BeatBack = [](EnemyObj* e, const engine::Vec3& dir, float repel) {
            FakeEnemy::of(e)->lastDir = dir;
            FakeEnemy::of(e)->lastRepel = repel;
        };
        // Records the hit and never kills: alive stays as the test set it, and the result is false
        // for each hit.
        WeaponTargets::Hurt = [](EnemyObj* e, int64_t h, bool crit, bool) {
            FakeEnemy* f = FakeEnemy::of(e);
            ++f->hits;
            f->damage += h;
            f->lastCrit = crit;
            return false;
        };
        WeaponTargets::SuckHp = [this](int64_t atk) { stolen.push_back(atk); };
        // The end point is o + d * dist, so dist is a true distance only when d has unit length.
        WeaponTargets::RayObstacle = [this](const engine::Vec3& o, const engine::Vec3& d, float dist) {
            return WallOn(o, o + d * dist);
        };
        WeaponTargets::LineObstacle = [this](const engine::Vec3& a, const engine::Vec3& b) { return WallOn(a, b); };
    }

    // Pending tweens and reloads go first so that none fires into a half-dismantled level. The
    // weapon is destroyed while its pools and profile still exist, and the world goes after
    // everything that points into it.
    void TearDown() override {
        engine::TweenManager::Clear();
        TweenCore::Clear();
        weapon.reset();
        PoolManager::Clear();
        BulletFxCore::Clear();
        WeaponTargets::Reset();
        GameHooks::Reset();
        Msger::Clear();
        Table::Clear();
        profile.reset();
        engine::World::Get().Reset();
        GameEnter::gamebase = nullptr;
    }

    // Stats of a gun: interval, magazine, reload, attack, range.
    void Stats(float interval, int ammo, float reload, int64_t atk = 100, float range = 10) {
        // Base and current get the same interval, so the gun starts with no speed-up or slow-down.
        profile->SetBaseSpeedAtk(interval);
        profile->SetMCurrentSpeedAtk(interval);
        // Setting both counts gives a full magazine.
        profile->SetBaseAmmoCount(ammo);
        profile->SetCurrentAmmoCount(ammo);
        profile->SetBaseReload(reload);
        profile->SetBaseAtk(atk);
        profile->SetMCurrentAtk(atk);
        profile->SetBaseAtkRange(range);
    }

    // The hero holds the gun of this table id.
    WeaponObj& Hold(int32_t tableId) {
        profile->PlayerWeapon().UseWeaponList = {tableId};
        // Destroys the gun held before, so a reference returned by an earlier Hold is dead from
        // here on.
        weapon = std::make_unique<WeaponObj>();
        weapon->Init(model, tableId - 1, &hero->transform(), "bulletpos");
        return *weapon;
    }

    // The returned reference stays valid when more enemies are added, because the vector holds
    // pointers and the records themselves do not move.
    FakeEnemy& AddEnemy(engine::Vec3 pos, float radius = 0.5f) {
        enemies.push_back(std::make_unique<FakeEnemy>());
        enemies.back()->pos = pos;
        enemies.back()->radius = radius;
        WeaponTargets::Invalidate();
        return *enemies.back();
    }

    // One physics step of play.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The clock advances by the same 0.02 s as fixedDeltaTime. Only the fixed update runs
            // here, so burst volleys and reloads wait for Frames.
            engine::Time::time += 0.02;
            MonoBase::Instance->OnFixedUpdate();
        }
    }
    // Frames of play of `dt` seconds: delayed calls, tweens and reload queues.
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the queues are updated, so a call due within this frame runs
            // in it. Projectiles do not fly here, since no fixed update is made.
            engine::Time::time += dt;
            engine::Time::deltaTime = dt;
            engine::TweenManager::Update(dt);
            TweenCore::Update();
        }
    }

    // Live projectiles, launched order.
    std::vector<Bullet*> Live() {
        std::vector<Bullet*> out;
        // A projectile that has finished can still be in the list with exit set, so it is filtered
        // out.
        for (BaseObj* o : MonoBase::Instance->fixeobjs)
            if (auto* b = dynamic_cast<Bullet*>(o); b && !b->exit) out.push_back(b);
        return out;
    }
    // A projectile of gun `id` launched at `pos` flying along yaw `yaw`.
    Bullet* Launch(int id, engine::Vec3 pos, float yaw, float range, float speed) {
        auto* b = dynamic_cast<Bullet*>(PoolManager::GetObj(0, id));
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void; the check below then returns null to the caller.
        EXPECT_NE(b, nullptr);
        if (!b) return nullptr;
        b->transform->SetRotation(engine::QuatFromEuler(engine::Vec3(0, yaw, 0)));
        b->transform->SetPosition(pos);
        b->CritValue = 1;
        b->SetRepel(1);
        b->SetRange(range, speed);
        return b;
    }
    // Tells whether the ground segment a-b touches any wall; height is ignored. For a segment from
    // (0,0) to (0,10) and a wall with x -1 to 1 and z 4 to 5, x is parallel and inside, z gives
    // 0.4 to 0.5, and the ranges overlap, so it hits.
    bool WallOn(engine::Vec3 a, engine::Vec3 b) const {
        for (const Wall& w : walls) {
            // Slab test of the segment against the rectangle on x/z.
            float t0 = 0, t1 = 1;
            const float d[2] = {b.x - a.x, b.z - a.z}, o[2] = {a.x, a.z};
            const float lo[2] = {w.x0, w.z0}, hi[2] = {w.x1, w.z1};
            bool hit = true;
            for (int k = 0; k < 2 && hit; ++k) {
                // Parallel to this axis there is no crossing to divide for: the segment is between
                // the two sides all along or not at all.
                if (std::fabs(d[k]) < 1e-9f) {
                    hit = o[k] >= lo[k] && o[k] <= hi[k];
                    continue;
                }
                float ta = (lo[k] - o[k]) / d[k], tb = (hi[k] - o[k]) / d[k];
                // A segment running in the negative direction meets the high side first.
                if (ta > tb) std::swap(ta, tb);
                // t0 and t1 start at 0 and 1, which keeps the test to the segment itself. A wall
                // starting at z 12 on a 10 long path gives t0 = 1.2 > 1, a miss.
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
                // Touching an edge or a corner counts as a hit.
                hit = t0 <= t1;
            }
            if (hit) return true;
        }
        return false;
    }

    std::unique_ptr<UserData> profile;
    // Declared after the profile, so it is also destroyed before it if TearDown did not get that
    // far.
    std::unique_ptr<WeaponObj> weapon;
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* model = nullptr;
    // Held by pointer because each record's address serves as its enemy handle and must stay put.
    std::vector<std::unique_ptr<FakeEnemy>> enemies;
    std::vector<Wall> walls;
    // The attack values passed to SuckHp, one entry per call.
    std::vector<int64_t> stolen;
};
