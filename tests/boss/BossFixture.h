// The final boss on an empty floor: shipped boss and projectile templates,
// a small boss row with round numbers, pools, a MonoBase, an in-memory
// profile and a clock the test steps by hand. There is no hero object, so
// the hero stands at the origin and his hits are counted by message.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/BossEnemyCore.h"
#include "game/enemies/BossInstall.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/LevelSmoething.h"
#include "game/enemies/PlayerBossControl.h"
#include "game/framework/GMsg.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/MonoBase.h"
#include "game/framework/Msger.h"
#include "game/framework/PoolManager.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

// The tests hard-code results worked out from these values, so a change here moves their
// thresholds and timings. Hp1 to Hp4 add up to the 4000 expected of the first life, and the second
// life's 3000 is twice hp5.
inline BOSSAI BossRow() {
    BOSSAI b;
    b.id = 1;
    b.tenacity = 1;
    b.Hp1 = b.Hp2 = b.Hp3 = b.Hp4 = 1000;
    b.hp5 = 1500;
    // Phases 2 to 6 are expected to carry these ids in this order: 2, 3, 1, 7, 6.
    b.weaponID2 = 2, b.weaponID3 = 3, b.weaponID4 = 1, b.weaponID5 = 7, b.weaponID6 = 6;
    b.speed1 = b.speed2 = b.speed3 = b.speed4 = b.speed5 = b.speed6 = 2;
    b.Atk1 = 10, b.Atk2 = 20, b.Atk3 = 3.7, b.Atk4 = 40, b.Atk5 = 50, b.Atk6 = 60;
    b.Atkspeed1 = 0.5, b.Atkspeed2 = 0.25, b.Atkspeed4 = 0.5, b.Atkspeed5 = 1, b.Atkspeed6 = 2;
    b.range1 = b.range2 = b.range3 = b.range4 = b.range5 = 10;
    b.ammSpeed1 = b.ammSpeed2 = b.ammSpeed4 = 8, b.ammSpeed5 = 4;
    b.alerttime1 = 1, b.firequantity = 4, b.firespeed = 10, b.firetime1 = 4, b.fireharm1 = 5;
    b.alerttime2 = 0.5, b.firetime2 = 3, b.atktrajectory2 = 5, b.fireAngelChange = 2;
    b.alerttime3 = 0.5, b.laserquantity = 3, b.laserangel = 20, b.waittime = 0.5;
    // Turning 30 degrees at 30 a second takes 1 s, so with the 0.5 s waittime the right-hand end
    // is reached 1.5 s after the beams appear.
    b.Rangel = 30, b.Rangelspeed = 30, b.Langel = 60, b.Langelspeed = 60, b.dizztime = 2;
    b.alerttime4 = 1, b.bombtime = 1;
    b.alerttime6 = 1, b.BossSkillRange6 = 5, b.BossHurtRange6 = 4.5;
    return b;
}

// The last entries matter to the sword tests: three arc checks per slash, and a 90 degree arc.
inline Weapon SwordRow() {
    Weapon w;
    w.Id = 6;
    w.SwordAngel = {120, 120, 160, 90};
    w.AtkSeg = {1, 1, 2, 3};
    return w;
}

class BossTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Component registration happens once per process; everything below it is reset for each
        // test.
        static bool registered = false;
        if (!registered) {
            engine::RegisterPhysicsComponents();
            engine::RegisterRenderComponents();
            engine::ParticleSystem::Register();
            engine::Animator::Register();
        }
        registered = true;
        engine::World::Get().Reset();
        engine::Templates::ClearCache();
        engine::TweenManager::Clear();
        engine::Time::Reset();
        // Update and physics share one step, so a count of frames is also a count of physics
        // steps.
        engine::Time::deltaTime = dt;
        engine::Time::fixedDeltaTime = dt;
        engine::Random::Seed(11);
        engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
        engine::Paths::SetContentDir(LS_CONTENT_DIR);
        PoolManager::Clear();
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
        // A failed assertion here ends SetUp, and gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(BOSSAITable::SetRows({BossRow()}));
        ASSERT_TRUE(WeaponTable::SetRows({SwordRow()}));

        // Set after GameHooks::Reset, which would otherwise wipe it. The flag is read on each
        // call, so a test pauses play by assigning LevelSmoething::IsGamePlay.
        GameHooks::IsGamePlay = [] { return LevelSmoething::IsGamePlay; };
        InstallBoss();
        // Warning and bomb markers are counted among the children of this object.
        GameEnter::gamebase = engine::SceneObject::Create("gamebase");
        mono = engine::SceneObject::Create("mono")->AddComponent<MonoBase>();
        profile = std::make_unique<UserData>();
        profile->OnCreate();
        PoolManager::Init();
        heroHits = bossDie = 0;
        Msger::AddListener(GMsg::HurtPalyer, &BossTest::CountHeroHit);
        Msger::AddListener(GMsg::BossDie, &BossTest::CountBossDie);
    }

    void TearDown() override {
        EnemyManager::Clear();
        engine::TweenManager::Clear();
        engine::World::Get().Reset();
        // This is a raw global pointer into the world just reset, so it must not outlive this
        // test.
        GameEnter::gamebase = nullptr;
        PoolManager::Clear();
        profile.reset();
        Msger::Clear();
        Table::Clear();
        GameHooks::Reset();
        CombatHooks::Reset();
        EnemiesHooks::Reset();
        PlayerCtrl::Clear();
    }

    // Both counters are static so that their addresses are plain function pointers, which need no
    // test object.
    static void CountHeroHit() { ++heroHits; }
    static void CountBossDie() { ++bossDie; }

    // The boss placed as the spawner places it, optionally elsewhere.
    PlayerBossControl* Boss(const engine::Vec3& at = engine::Vec3(20, 0, 20)) {
        auto* b = dynamic_cast<PlayerBossControl*>(PoolManager::GetObj(BaseObjType::enemyBoss, 0));
        // The function returns a value, so ASSERT cannot be used; a failed lookup is recorded and
        // callers get null.
        EXPECT_NE(b, nullptr);
        if (!b) return nullptr;
        b->gameObject->SetActive(true);
        b->transform->SetPosition(at);
        EnemyManager::AddEnemy(b);
        // Init comes last, once the boss is active, in place and listed. Tests call it again by
        // hand to restart a boss.
        b->Init();
        return b;
    }
    // Frames until the bar has filled and no transformation is playing.
    void UntilReady(PlayerBossControl* b, float limit = 6) {
        // The default limit of 6 s is 384 frames. Reaching it is not reported as a failure, so the
        // test's own expectations have to notice a boss that never got ready.
        for (int i = 0; i < int(limit / dt) && (b->IsAddHp || b->m_Invincible || !b->isStart); ++i) Frame();
    }
    // Projectiles of one boss pool index out in play.
    static size_t Live(int index) {
        // Everything the pool has made minus what is parked in it; a pool that does not exist yet
        // counts as 0.
        ObjPool* p = PoolManager::FindPool(BaseObjType::enemyBossBullet, index);
        return p ? p->CreatedCount() - p->ParkedCount() : 0;
    }

    void Frame(int n = 1, bool physics = false) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the callbacks, so they see the new time. Physics runs only on
            // request and comes before the update, tweens follow, and end-of-frame work closes the
            // frame.
            engine::Time::time += dt;
            ++engine::Time::frameCount;
            if (physics) mono->OnFixedUpdate();
            mono->OnUpdate();
            engine::TweenManager::Update(dt);
            engine::World::Get().RunEndOfFrame();
        }
    }
    // Rounds to the nearest whole frame: 0.5 s is 32 frames, and 0.05 s is 3.2, so 3.
    void Seconds(float s, bool physics = false) { Frame(int(s / dt + 0.5f), physics); }

    // A power of two is exact in binary, so 64 steps add up to one second with no rounding drift.
    static constexpr float dt = 1.0f / 64.0f;
    static inline int heroHits = 0;
    static inline int bossDie = 0;
    MonoBase* mono = nullptr;
    std::unique_ptr<UserData> profile;
};
