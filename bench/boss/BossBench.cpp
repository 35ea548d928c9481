// Frames of the final boss fight on an empty floor with the hero standing
// in reach: the gun phase (the boss walks, turns and shoots, its bullets fly
// and hit) and the laser phase (three beams sweeping, checked every step).
// "allocs/frame" counts heap allocations per frame: a steady frame has none.
#include <benchmark/benchmark.h>

#include <memory>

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
#include "game/enemies/BossInstall.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/LevelSmoething.h"
#include "game/enemies/PlayerBossControl.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/MonoBase.h"
#include "game/framework/Msger.h"
#include "game/framework/PoolManager.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "bench/common/FrameAllocations.h"

namespace {
// Used for the normal and the fixed step alike, so one Frame is one of each.
constexpr float kDt = 1.0f / 60.0f;

// A boss row made up for the benchmark, so the figures do not shift with the balance of the real
// table.
BOSSAI Row() {
    BOSSAI b;
    b.id = 1;
    // The laser benchmark's damage depends on these: 200001 is one more than the first two
    // segments together.
    b.Hp1 = b.Hp2 = b.Hp3 = b.Hp4 = 100000;
    b.hp5 = 100000;
    b.weaponID2 = 2, b.weaponID3 = 3, b.weaponID4 = 1, b.weaponID5 = 7, b.weaponID6 = 6;
    b.speed1 = b.speed2 = b.speed3 = 3;
    b.Atk1 = 1, b.Atk2 = 1, b.Atk3 = 1;
    b.Atkspeed1 = 0.3, b.Atkspeed2 = 0.3;
    b.range1 = b.range2 = b.range3 = 10;
    b.ammSpeed1 = b.ammSpeed2 = 14;
    b.firetime1 = 1e9;  // no volleys: they place one-off effects, not a steady frame
    b.laserquantity = 3, b.laserangel = 25, b.alerttime3 = 0.5, b.waittime = 0.5;
    b.Rangel = 60, b.Rangelspeed = 10, b.Langel = 120, b.Langelspeed = 10, b.dizztime = 0.1;
    return b;
}

// Builds the boss fight out of global engine and game state. The constructor clears what an
// earlier fight left and the destructor clears up again, so only one Fight may exist at a time.
struct Fight {
    // Owned here, unlike the two plain pointers below, which the destructor does not delete.
    std::unique_ptr<UserData> profile;
    MonoBase* mono = nullptr;
    PlayerBossControl* boss = nullptr;

    explicit Fight(int phaseDamage) {
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::ParticleSystem::Register();
        engine::Animator::Register();
        engine::World::Get().Reset();
        engine::Templates::ClearCache();
        engine::TweenManager::Clear();
        engine::Time::Reset();
        engine::Time::deltaTime = engine::Time::fixedDeltaTime = kDt;
        // Held in memory, so the run does not touch a saved store on disk.
        engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
        engine::Paths::SetContentDir(LS_CONTENT_DIR);
        // A fixed seed makes each fight draw from the same random sequence.
        engine::Random::Seed(3);
        PoolManager::Clear();
        Msger::Clear();
        Table::Clear();
        EnemyManager::Clear();
        BOSSAITable::SetRows({Row()});
        GameHooks::IsGamePlay = [] { return LevelSmoething::IsGamePlay; };
        InstallBoss();
        GameEnter::gamebase = engine::SceneObject::Create("gamebase");
        mono = engine::SceneObject::Create("mono")->AddComponent<MonoBase>();
        profile = std::make_unique<UserData>();
        profile->OnCreate();
        PoolManager::Init();
        boss = dynamic_cast<PlayerBossControl*>(PoolManager::GetObj(BaseObjType::enemyBoss, 0));
        boss->gameObject->SetActive(true);
        boss->transform->SetPosition(engine::Vec3(0, 0, 4));
        EnemyManager::AddEnemy(boss);
        boss->Init();
        // About 3.3 seconds of game time, so that start-up work stays out of the measured frames.
        for (int i = 0; i < 200; ++i) Frame();
        if (phaseDamage > 0) {
            boss->Hurt(phaseDamage, false, true);
            // Ten more seconds for the change of phase; Run then checks where the boss has got to.
            for (int i = 0; i < 600; ++i) Frame();
        }
    }
    ~Fight() {
        EnemyManager::Clear();
        engine::TweenManager::Clear();
        engine::World::Get().Reset();
        GameEnter::gamebase = nullptr;
        PoolManager::Clear();
        profile.reset();
        Msger::Clear();
        Table::Clear();
    }
    // Takes the place of the engine's loop: time moves first, then the fixed step, the update, the
    // tweens and the end-of-frame work. Nothing else here advances the clock.
    void Frame() {
        engine::Time::time += kDt;
        ++engine::Time::frameCount;
        mono->OnFixedUpdate();
        mono->OnUpdate();
        engine::TweenManager::Update(kDt);
        engine::World::Get().RunEndOfFrame();
    }
};

// The set-up and the warm-up happen in Fight's constructor, outside the timed loop. The phase is
// checked before measuring, because a changed row or damage could leave the boss in another phase
// and the figures would then carry the wrong name.
void Run(benchmark::State& state, int phaseDamage, int wantPhase) {
    Fight f(phaseDamage);
    if (f.boss->m_AtkTypeCount != wantPhase) {
        state.SkipWithError("the boss is not in the phase measured");
        return;
    }
    FrameAllocations allocs;
    for (auto _ : state) allocs.Measure([&] { f.Frame(); });
    allocs.Report(state);
}

// Without damage the fight should still be in phase 1 after the warm-up.
void BM_BossGunFrame(benchmark::State& state) { Run(state, 0, 1); }
// Two segments down: the spread phase passes at once into the lasers.
void BM_BossLaserFrame(benchmark::State& state) { Run(state, 200001, 3); }
}  // namespace

// A fixed count of 3000 frames is 50 seconds of game time. Left to itself the library would pick
// the count, and the stretch of the fight measured would vary from run to run.
BENCHMARK(BM_BossGunFrame)->Iterations(3000);
BENCHMARK(BM_BossLaserFrame)->Iterations(3000);
