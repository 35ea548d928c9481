// A small level for the sword, the flame, the laser gun and the skills: a
// hero at the origin whose true facing is +z, enemies as plain records the
// hooks hand out, tiny effect templates, an in-memory profile and a clock
// the test advances frame by frame.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/ArsenalInstall.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/SkillCore.h"
#include "game/combat/WeaponObj.h"
#include "game/combat/WeaponTargets.h"
#include "game/combat/WeaponsInstall.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/MonoBase.h"
#include "game/framework/MonoTween.h"
#include "game/framework/Msger.h"
#include "game/framework/PoolManager.h"
#include "game/profile/LocalData.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

// A plain record that poses as an enemy. Its address is reinterpreted as an EnemyObj*, which is
// good only for handing back to Foe::of and must not be used as a real enemy object. The hooks
// installed in SetUp write each hit, push and status here, and the tests read them afterwards.
struct Foe {
    engine::Vec3 pos{0};
    float radius = 0.5f;
    bool alive = true;
    std::vector<int64_t> hits;  // damage of each hit, in order
    std::vector<bool> crits;
    std::vector<double> hitTimes;
    int32_t status = 0;
    double statusTime = 0;
    float lastRepel = 0;
    engine::Vec3 lastDir{0};

    EnemyObj* handle() { return reinterpret_cast<EnemyObj*>(this); }
    static Foe* of(EnemyObj* e) { return reinterpret_cast<Foe*>(e); }
    int64_t total() const {
        int64_t t = 0;
        for (int64_t h : hits) t += h;
        return t;
    }
};

class ArsenalWorld : public ::testing::Test {
protected:
    // Most of the state here is static and outlives a test, so it is cleared before anything new
    // is built. The world is reset before the scene objects are created, and the table rows and
    // hooks are in place before a test calls Hold. A derived fixture must call this first and then
    // add its own tables or pools, because Table::Clear and PoolManager::Clear run here.
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Templates::ClearCache();
        engine::ParticleSystem::Register();
        engine::TweenManager::Clear();
        engine::Time::Reset();
        // Starting at 100 puts a reset time such as the -50 checked for skills 150 s in the past.
        engine::Time::time = 100;
        engine::Time::deltaTime = 0.05f;
        // A fixed seed makes the random rolls repeat from run to run, which the tests that count
        // criticals rely on.
        engine::Random::Seed(11);
        Msger::Clear();
        Table::Clear();
        TweenCore::Clear();
        PoolManager::Clear();
        WeaponTargets::Reset();
        PlayerCtrl::Clear();
        SkillCore::Clear();
        GameHooks::Reset();
        GameHooks::IsGamePlay = [] { return true; };
        LocalData::readinfo.reset();
        engine::Paths::SetContentDir(LS_ARSENAL_FIXTURES);

        // The in-memory store is installed before the profile is created, so that what the profile
        // keeps through it never touches the disk.
        engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
        ProfileHooks::Reset();
        profile = std::make_unique<UserData>();
        profile->OnCreate();
        profile->RefreshPlayerProperty();

        // Row index is table id minus one: rows[3] is id 4, the flame, and rows[5] is id 6, the
        // sword. All rows share plain values first, and the special ones are then filled in.
        std::vector<Weapon> rows(8);
        for (int i = 0; i < 8; ++i) {
            rows[size_t(i)].Id = i + 1;
            rows[size_t(i)].Speed = 10;
            rows[size_t(i)].ZSpeed = 2;
            rows[size_t(i)].Repel = 1;
            rows[size_t(i)].ZRepel = 1.5;
            // The random attack bonus runs from the first value up to but not including the
            // second, so {0, 1} always gives 0 and the tests can expect exact damage.
            rows[size_t(i)].AtkFloat = {0, 1};
        }
        rows[3].Angel = 60;  // the flame's cone
        // The four entries of each list belong to strikes 0 to 3. Strike 2, for example, reaches 4
        // units through 160 degrees in two passes at twice the attack.
        rows[5].SwordRange = {2.9, 3, 4, 5};
        rows[5].SwordAngel = {90, 120, 160, 360};
        rows[5].AtkSeg = {1, 1, 2, 3};
        rows[5].AtkMut = {1, 1.5, 2, 1};
        rows[5].AtkMaxTimde = {0.8, 0.8, 1, 1.5};
        WeaponTable::SetRows(rows);

        GameEnter::gamebase = engine::SceneObject::Create("gamebase");
        engine::SceneObject* loop = engine::SceneObject::Create("loop");
        // Steps and Frames drive the game through MonoBase::Instance, and Steps does so without a
        // null check, so this component has to exist before either is used.
        loop->AddComponent<MonoBase>();

        // The yaw of 30 degrees belongs to the model, while the true facing is +z. Aim taken
        // straight from this transform would be 30 degrees off, and the cone and beam tests would
        // miss the foes they place along +z.
        hero = engine::SceneObject::Create("hero");
        hero->transform().SetEulerAngles(engine::Vec3(0, 30, 0));  // the model carries +30 on its yaw
        // The name must match the one Hold passes to Init.
        engine::SceneObject* bulletpos = engine::SceneObject::Create("bulletpos", hero);
        engine::SceneObject* muzzle = engine::SceneObject::Create("muzzle", bulletpos);
        muzzle->transform().SetLocalPosition(engine::Vec3(0));

        // Dead foes are listed too, since being alive is asked separately through IsAlive.
        // Positions are copied at the moment of the call. The lambda captures the fixture, which
        // is why TearDown resets WeaponTargets.
        WeaponTargets::Gather = [this](std::vector<WeaponTargets::Target>& out) {
            for (auto& e : foes) out.push_back({e->handle(), e->pos, e->radius});
        };
        WeaponTargets::IsAlive = [](EnemyObj* e) { return Foe::of(e)->alive; };
        // The push is only recorded, and the foe stays where the test put it, so later shots in
        // the same test meet the same geometry.
        WeaponTargets::BeatBack = [](EnemyObj* e, const engine::Vec3& dir, float repel) {
            Foe::of(e)->lastDir = dir;
            Foe::of(e)->lastRepel = repel;
        };
        // A hit never clears the alive flag, so a foe can take any number of them. The time is
        // stored as well, for tests that check when each pass lands.
        WeaponTargets::Hurt = [](EnemyObj* e, int64_t h, bool crit, bool) {
            Foe* f = Foe::of(e);
            f->hits.push_back(h);
            f->crits.push_back(crit);
            f->hitTimes.push_back(engine::Time::time);
            return false;
        };
        WeaponTargets::SuckHp = [this](int64_t atk) { stolen.push_back(atk); };
        SkillCore::SetStatus = [](EnemyObj* e, int32_t status, double time) {
            Foe::of(e)->status = status;
            Foe::of(e)->statusTime = time;
        };
    }

    // Tweens and delayed calls go first, so that none can run against the weapon freed next. The
    // weapon goes while the messenger, the profile and the world still exist, because its
    // destruction takes its listeners out of Msger.
    void TearDown() override {
        engine::TweenManager::Clear();
        TweenCore::Clear();
        weapon.reset();
        SkillCore::Clear();
        PoolManager::Clear();
        WeaponTargets::Reset();
        GameHooks::Reset();
        Msger::Clear();
        Table::Clear();
        LocalData::readinfo.reset();
        profile.reset();
        engine::World::Get().Reset();
        GameEnter::gamebase = nullptr;
    }

    // Attack, interval, magazine, range; no critical hits unless asked.
    void Stats(int64_t atk, float interval = 0.1f, int ammo = 10, float range = 5) {
        // Base and current values are set as pairs, so a weapon sees the same figure whichever of
        // the two it reads.
        profile->SetBaseAtk(atk);
        profile->SetMCurrentAtk(atk);
        profile->SetBaseSpeedAtk(interval);
        profile->SetMCurrentSpeedAtk(interval);
        profile->SetBaseAmmoCount(ammo);
        profile->SetCurrentAmmoCount(ammo);
        profile->SetBaseReload(1);
        profile->SetBaseAtkRange(range);
        profile->SetBaseCrit(0);
    }
    // Call this after Stats, which sets the critical chance back to 0.
    void AlwaysCrit(float multiplier) {
        profile->SetBaseCrit(2);  // above any roll
        profile->SetBaseCritAtk(multiplier);
    }

    // The hero holds the weapon of this table id, with its model "W_"+id.
    WeaponObj& Hold(int32_t tableId) {
        // Stats should come first, as the weapon helpers do, so that Init finds the profile
        // filled. The reference returned is valid until the next Hold or until weapon is reset.
        profile->PlayerWeapon().UseWeaponList = {tableId};
        model = engine::SceneObject::Create("W_" + std::to_string(tableId - 1), hero);
        // The flame's two effect objects are added before Init, so they are already under the
        // model when the weapon is set up.
        if (tableId == 4) {
            engine::SceneObject* f1 = engine::SceneObject::Create("bullet3", model);
            f1->AddComponent<engine::ParticleSystem>()->loop = true;
            engine::SceneObject* f2 = engine::SceneObject::Create("bullet4", model);
            f2->AddComponent<engine::ParticleSystem>()->loop = true;
        }
        weapon = MakeArsenalWeapon(tableId);
        weapon->Init(model, tableId - 1, &hero->transform(), "bulletpos");
        return *weapon;
    }

    // Physics steps of 0.02 s (the beams strike and leave on them).
    void Steps(int n) {
        // Only the clock and the fixed update advance here. Tweens, delayed calls and skills stand
        // still, so use Frames for those. Fifty steps make one second.
        for (int i = 0; i < n; ++i) {
            engine::Time::time += 0.02;
            MonoBase::Instance->OnFixedUpdate();
        }
    }

    // Foes are held by pointer so that the returned reference and the handle stay valid while the
    // vector grows. Invalidate follows because the set of targets has just changed.
    Foe& AddFoe(engine::Vec3 pos, float radius = 0.5f) {
        foes.push_back(std::make_unique<Foe>());
        foes.back()->pos = pos;
        foes.back()->radius = radius;
        WeaponTargets::Invalidate();
        return *foes.back();
    }

    // Frames of play: the clock, delayed calls and tweens, the skills' step.
    void Frames(int n, float dt = 0.05f) {
        // The clock moves before anything is updated, so callbacks see the new time. Fixed updates
        // are not run, so beams do not advance here. Three default frames make 0.15 s.
        for (int i = 0; i < n; ++i) {
            engine::Time::time += dt;
            engine::Time::deltaTime = dt;
            engine::TweenManager::Update(dt);
            SkillCore::Update();
            if (MonoBase::Instance) MonoBase::Instance->OnUpdate();
        }
    }

    std::unique_ptr<UserData> profile;
    std::unique_ptr<WeaponObj> weapon;
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* model = nullptr;
    std::vector<std::unique_ptr<Foe>> foes;
    std::vector<int64_t> stolen;
};
