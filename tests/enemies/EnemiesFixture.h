// A small level for the enemy tests: three enemy kinds from fixture
// templates, pools, a MonoBase, an in-memory profile and a clock the test
// steps by hand. The hero stands at the origin (no hero object).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/BossEnemyCore.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/LevelScene.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/BOSSloopFx.h"
#include "game/framework/GMsg.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/MonoBase.h"
#include "game/framework/Msger.h"
#include "game/framework/PoolManager.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

// One call of the ShowHitText hook, stored as it came in, so tests can check both how many numbers
// were shown and what they said.
struct HitText {
    engine::Vec3 pos;
    int64_t value;
    bool crit;
    std::string kind;
};

// The base row: the other two kinds are copies with a few fields changed, so an edit here reaches
// all three. The tests write the resulting numbers out, such as 600 hit points and a reach of 1.5.
inline Enemy MeleeRow() {
    Enemy e;
    e.Id = 1;
    e.AtkTaype = 1;
    e.AtkTrackSpeed = 3;
    e.Hp = 600;
    e.MSpeed = 3;
    e.AtkSpeed = 1;
    e.Atk = 10;
    // Takes this share off a dizzy spell: 1.5 s becomes 0.75 s.
    e.Reduce = 0.5;
    e.Skill = {1, 2};
    e.SPower = {5, 2};
    e.AsNormal = 3;
    e.AsBoss = 30;
    e.AtkRange = 1.5;
    e.TenacityOr = true;
    // The share of a push that is resisted: 0 moves the enemy in full, 1 not at all. TenacityTime
    // is added to a fixed 0.1 s to give the length of the push, here 0.3 s.
    e.Tenacity = 0;
    e.TenacityTime = 0.2;
    e.Angry = 1;
    e.BossRim = 1;
    return e;
}

// Game state lives in statics that outlast a test, so SetUp wipes it before building anything, and
// TearDown wipes most of it again. Suites derive from this class, spawn enemies and step time with
// Frame or Seconds; nothing moves between those calls.
class EnemiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept for the whole process, since the component types need registering once and not for
        // each test.
        static bool registered = false;
        if (!registered) engine::RegisterPhysicsComponents();
        registered = true;
        engine::World::Get().Reset();
        engine::Templates::ClearCache();
        engine::TweenManager::Clear();
        engine::Time::Reset();
        // Frame advances the clock by the same dt but does not write deltaTime again, so it has to
        // be set here, after the reset.
        engine::Time::deltaTime = dt;
        // A fixed seed gives each test the same random draws in every run.
        engine::Random::Seed(7);
        // A new store for each test, so flags such as "isopened" start out unset and no saved
        // profile on disk is touched.
        engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
        engine::Paths::SetContentDir(LS_ENEMIES_FIXTURES);
        PoolManager::Clear();
        BOSSloopFx::Clear();
        Msger::Clear();
        Table::Clear();
        GameHooks::Reset();
        CombatHooks::Reset();
        EnemiesHooks::Reset();
        ProfileHooks::Reset();
        Config::ResetDefaults();
        LevelSmoething::Reset();
        EnemyManager::Clear();
        BossEnemyCore::Clear();
        PlayerCtrl::Clear();

        // Reach 8 at shot speed 10 gives its projectile 8 / 10 = 0.8 s of flight.
        Enemy ranged = MeleeRow();
        ranged.Id = 2;
        ranged.AtkTaype = 2;
        ranged.Hp = 100;
        ranged.AtkRange = 8;
        ranged.AtkTrackSpeed = 10;
        Enemy still = MeleeRow();
        still.Id = 3;
        still.Tenacity = 1;
        still.TenacityTime = 0.3;
        // Without speed its attack effect stays in place and lives for a fixed time instead of
        // reach divided by speed.
        still.AtkTrackSpeed = 0;
        // Spawn's kinds 0, 1 and 2 are the rows with Id 1, 2 and 3. A failed ASSERT in SetUp keeps
        // the test body from running.
        ASSERT_TRUE(EnemyTable::SetRows({MeleeRow(), ranged, still}));
        Something s;
        s.id = 1;
        s.WhichLevel = 0;
        // Factors of 1 add nothing per level, so spawned enemies carry their row's plain values
        // until a test replaces this row.
        s.EHpIncre = s.EAtkIncre = s.ESpeedIncre = 1;
        s.ESpeedMax = 2;
        s.RepeatLevel = 10;
        s.EndBossLevel = 30;
        s.BossDeadCard = 0.02;
        s.BossKillCard = 0.2;
        ASSERT_TRUE(SomethingTable::SetRows({s}));

        GameHooks::IsGamePlay = [] { return LevelSmoething::IsGamePlay; };
        GameHooks::EnemyManagerUpdate = &EnemyManager::Update;
        // The hook captures this fixture, so TearDown has to reset it before the fixture is
        // destroyed.
        CombatHooks::ShowHitText = [this](const engine::Vec3& p, int64_t v, bool c, const std::string& k) {
            hits.push_back({p, v, c, k});
        };
        // Factories and tables must be in place before PoolManager::Init below, which makes the
        // pooled objects from them.
        PoolManager::RegisterFactory(BaseObjType::enemy, [](int, int) { return std::make_unique<EnemyObj>(); });
        PoolManager::RegisterFactory(BaseObjType::enemybullet,
                                     [](int, int) { return std::make_unique<EnemyBullet>(); });
        GameEnter::gamebase = engine::SceneObject::Create("gamebase");
        mono = engine::SceneObject::Create("mono")->AddComponent<MonoBase>();
        profile = std::make_unique<UserData>();
        profile->OnCreate();
        BeforePools();
        PoolManager::Init();
        BOSSloopFx::Init();
        EnemyManager::Bind();
        Msger::AddListener(GMsg::HurtPalyer, &EnemiesTest::CountHeroHit);
        heroHits = 0;
    }

    void TearDown() override {
        // The manager lists raw pointers to pooled enemies, so it lets go of them before the world
        // and the pools are cleared.
        EnemyManager::Clear();
        engine::TweenManager::Clear();
        engine::World::Get().Reset();
        // The object went with the world above; the static pointer must not outlive it.
        GameEnter::gamebase = nullptr;
        PoolManager::Clear();
        BOSSloopFx::Clear();
        profile.reset();
        Msger::Clear();
        Table::Clear();
        GameHooks::Reset();
        CombatHooks::Reset();
        EnemiesHooks::Reset();
    }

    // Suites that give the kinds more (effect rules) set their tables here:
    // the pools bind every enemy they make from what is loaded now.
    virtual void BeforePools() {}

    // Registered as a plain function, hence static, and so is its counter, which SetUp has to set
    // back to zero.
    static void CountHeroHit() { ++heroHits; }

    // An enemy of `kind` taken from its pool and placed, as the spawner does.
    EnemyObj* Spawn(int kind, const engine::Vec3& pos) {
        auto* e = dynamic_cast<EnemyObj*>(PoolManager::GetObj(BaseObjType::enemy, kind));
        // EXPECT instead of ASSERT, because ASSERT can only be used in functions that return void.
        // A null enemy reaches the caller.
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        e->SetPotion(pos);
        EnemyManager::AddEnemy(e);
        return e;
    }

    // One gameplay frame: the object loop (with the spawner), then tweens.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The clock moves first, so the updates below see the new time. Objects marked for
            // destruction are freed last, after the loop and the tweens are done with them. The
            // fixed step is not part of a frame; tests call OnFixedUpdate themselves.
            engine::Time::time += dt;
            ++engine::Time::frameCount;
            mono->OnUpdate();
            engine::TweenManager::Update(dt);
            engine::World::Get().RunEndOfFrame();
        }
    }
    // Rounds to the nearest whole frame: 0.3 s is 19.2 frames and runs 19, so it ends slightly
    // before 0.3 s.
    void Seconds(float s) { Frame(int(s / dt + 0.5f)); }

    // A power of two, so timers of 0.5 s or 0.75 s end on an exact frame.
    static constexpr float dt = 1.0f / 64.0f;
    static inline int heroHits = 0;
    MonoBase* mono = nullptr;
    std::unique_ptr<UserData> profile;
    std::vector<HitText> hits;
};
