// A gameplay frame of the guns in a town-sized map (~300 obstacles and a
// wall all round): one physics step of every live projectile against every
// enemy and the walls, then the auto-aim search, with enemies standing as
// colliders in the same index. Spent projectiles are relaunched from the
// pool so the live count stays put. "allocs/frame" counts heap allocations per
// frame (a steady frame has none).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "game/combat/AutoAim.h"
#include "game/combat/Bullet.h"
#include "game/combat/PlayerCtrl.h"
#include "engine/tween/TweenManager.h"
#include "game/combat/WeaponObj.h"
#include "game/combat/WeaponTargets.h"
#include "game/framework/MonoTween.h"
#include "game/combat/WeaponsInstall.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/MonoBase.h"
#include "game/framework/PoolManager.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "bench/common/FrameAllocations.h"

using namespace engine;

namespace {

// Two benchmarks share one fixture: BuildFight wipes the global state, fills the map and points
// the weapon hooks at a plain list of Standing records, so no real enemy logic runs. GunsFrame
// launches pooled projectiles itself, while FiringFrame lets a WeaponObj do the launching. World,
// PoolManager, Time, GameHooks and WeaponTargets are shared by both, so BuildFight must come first
// and each benchmark must undo its setup at the end. The hooks keep a raw pointer to the Fight and
// have to be reset before it is destroyed.
struct Standing {
    Vec3 pos;
    float radius;
    long hits = 0;
};

struct Fight {
    std::vector<Standing> enemies;
    std::unique_ptr<UserData> profile;
    // The fixed seed repeats the layout from run to run. Obstacles are drawn before enemies, so
    // they stand the same whether 50 or 300 enemies follow.
    std::mt19937 rng{11};
};

// Flies at y = 1, half the height of the obstacles, which reach from 0 to 2. If the pool yields no
// Bullet nothing is launched, and the caller's loop still counts the attempt, so it ends.
void Launch(Fight& f, std::uniform_real_distribution<float>& pos, std::uniform_real_distribution<float>& yaw) {
    auto* b = dynamic_cast<Bullet*>(PoolManager::GetObj(0, 0));
    if (!b) return;
    b->transform->SetRotation(QuatFromEuler(Vec3(0, yaw(f.rng), 0)));
    b->transform->SetPosition(Vec3(pos(f.rng), 1, pos(f.rng)));
    b->CritValue = 1;
    b->SetRepel(1);
    b->SetRange(8, 28);
}

std::unique_ptr<Fight> BuildFight(int enemies) {
    World::Get().Reset();
    Templates::ClearCache();
    PoolManager::Clear();
    Table::Clear();
    Paths::SetContentDir(LS_WEAPONS_FIXTURES);
    KeyValueStore::SetInstance(KeyValueStore::OpenInMemory());
    auto f = std::make_unique<Fight>();
    f->profile = std::make_unique<UserData>();
    f->profile->OnCreate();
    f->profile->RefreshPlayerProperty();
    f->profile->SetBaseAtk(50);
    f->profile->SetMCurrentAtk(50);
    f->profile->SetBaseAtkRange(8);
    f->profile->SetAtkPenetrateCount(2);
    // Ids run from 1 to 8, which gives the weapon 1 that FiringFrame equips a row to be found
    // under.
    std::vector<Weapon> rows(8);
    for (int i = 0; i < 8; ++i) rows[size_t(i)].Id = i + 1;
    WeaponTable::SetRows(rows);

    std::uniform_real_distribution<float> pos(-38, 38), side(1, 5);
    auto box = [](const Vec3& p, const Vec3& size, float yaw) {
        SceneObject* o = SceneObject::Create("obstacle");
        o->SetTag("障碍");
        o->transform().SetPosition(p);
        o->transform().SetEulerAngles(Vec3(0, yaw, 0));
        o->AddComponent<BoxCollider>()->size = size;
    };
    // Yaw cycles through 0, 22.5, 45 and 67.5 degrees, so three boxes in four are not aligned with
    // the axes.
    for (int i = 0; i < 300; ++i) box(Vec3(pos(f->rng), 1, pos(f->rng)), Vec3(side(f->rng), 2, side(f->rng)), (i % 4) * 22.5f);
    // Each wall is 2 thick and centred 41 out, so its inner face is at 40, just beyond the ±38
    // used for placing. A length of 84 reaches 42 each way and closes the corners.
    box(Vec3(0, 2, 41), Vec3(84, 4, 2), 0);
    box(Vec3(0, 2, -41), Vec3(84, 4, 2), 0);
    box(Vec3(41, 2, 0), Vec3(2, 4, 84), 0);
    box(Vec3(-41, 2, 0), Vec3(2, 4, 84), 0);
    f->enemies.reserve(size_t(enemies));
    for (int i = 0; i < enemies; ++i) {
        const Vec3 p(pos(f->rng), 0, pos(f->rng));
        SceneObject* o = SceneObject::Create("e1");
        o->SetTag("enemy");
        o->transform().SetPosition(p);
        auto* c = o->AddComponent<CharacterController>();
        c->center = Vec3(0, 0.8f, 0);
        c->radius = 0.4f;
        f->enemies.push_back({p, 0.8f});
    }
    // Comes after the last collider is placed, so obstacles, walls and enemies are all covered.
    Physics::SyncTransforms();

    GameHooks::Reset();
    GameHooks::IsGamePlay = [] { return true; };
    GameEnter::gamebase = SceneObject::Create("gamebase");
    SceneObject::Create("loop")->AddComponent<MonoBase>();
    InstallWeapons();
    // Launch draws from this pool with GetObj(0, 0). The template loads from the content
    // directory, which therefore has to be set earlier.
    PoolManager::bulletpool[0].Init(0, 0, Templates::Load("bullet0"), 10, &MakeProjectile);
    Fight* raw = f.get();
    // Assigned after InstallWeapons so that these hooks are the ones in force. The EnemyObj
    // pointer is only a disguised Standing address: nothing may use it as an EnemyObj, and Hurt
    // casts it back. The enemies vector must not grow while such pointers are in use.
    WeaponTargets::Gather = [raw](std::vector<WeaponTargets::Target>& out) {
        for (Standing& s : raw->enemies) out.push_back({reinterpret_cast<EnemyObj*>(&s), s.pos, s.radius});
    };
    // Targets stay alive whatever hits them, so the crowd keeps its size for the whole run.
    WeaponTargets::IsAlive = [](EnemyObj*) { return true; };
    WeaponTargets::Hurt = [](EnemyObj* e, int64_t, bool, bool) {
        ++reinterpret_cast<Standing*>(e)->hits;
        return false;
    };
    WeaponTargets::SuckHp = [](int64_t) {};
    return f;
}

void GunsFrame(benchmark::State& state) {
    const int enemies = int(state.range(0)), projectiles = int(state.range(1));
    auto fight = BuildFight(enemies);
    std::uniform_real_distribution<float> pos(-36, 36), yaw(0, 360);
    Time::time = 10;
    Time::fixedDeltaTime = Time::kPhysicsStep;
    // Counts the entries that are neither null nor exiting and launches the difference: with 280
    // live and 300 wanted, 20 go out.
    auto topUp = [&] {
        int live = 0;
        for (BaseObj* o : MonoBase::Instance->fixeobjs)
            if (o && !o->exit) ++live;
        for (; live < projectiles; ++live) Launch(*fight, pos, yaw);
    };
    // Warm-up: the pool grows to its working size, the lists to theirs.
    for (int i = 0; i < 100; ++i) {
        topUp();
        Time::time += Time::kPhysicsStep;
        MonoBase::Instance->OnFixedUpdate();
        AutoAim::Instance()->SearchTarget(Vec3(0));
    }
    FrameAllocations allocs;
    long live = 0;
    for (auto _ : state) {
        // Sits outside Measure, so allocations made by launching are not counted, but its time
        // still belongs to the iteration.
        topUp();
        allocs.Measure([] {
            Time::time += Time::kPhysicsStep;
            MonoBase::Instance->OnFixedUpdate();
            // Keeps the compiler from dropping a search whose result is not used.
            benchmark::DoNotOptimize(AutoAim::Instance()->SearchTarget(Vec3(0)));
        });
        // Taken after the step from the whole list, including entries topUp would skip, so the
        // average can differ from the requested count.
        live += long(MonoBase::Instance->fixeobjs.size());
    }
    allocs.Report(state);
    state.counters["live"] = double(live) / double(allocs.Frames() ? allocs.Frames() : 1);
    // The hooks go before fight.reset(), because Gather still points into the Fight.
    GameHooks::Reset();
    WeaponTargets::Reset();
    PoolManager::Clear();
    fight.reset();
    World::Get().Reset();
    GameEnter::gamebase = nullptr;
}
// Arguments are enemies, then projectiles. The last two rows differ only in projectiles, which
// isolates their cost.
BENCHMARK(GunsFrame)->Args({50, 50})->Args({300, 300})->Args({300, 1000})->Unit(benchmark::kMicrosecond);

// The hero holding the trigger of a fast rifle (bursts of 3, split 1: nine
// projectiles a pull) among 300 enemies: pulls, burst steps, projectiles,
// hits and aiming, one 60 Hz frame with its physics step per iteration.
void FiringFrame(benchmark::State& state) {
    auto fight = BuildFight(300);
    UserData& u = *fight->profile;
    u.SetBaseSpeedAtk(0.05f);
    u.SetMCurrentSpeedAtk(0.05f);
    // About 1.07 billion rounds, so the ammunition cannot run out during the benchmark.
    u.SetBaseAmmoCount(1 << 30);
    u.SetCurrentAmmoCount(1 << 30);
    u.SetBurstAtkCount(3);
    u.SetAtkSplitCount(1);
    u.PlayerWeapon().UseWeaponList = {1};
    TweenManager::Reserve(256);
    // The muzzle hangs under "bulletpos", the name handed to gun.Init below, and turns with the
    // hero.
    SceneObject* hero = SceneObject::Create("hero");
    SceneObject* muzzle = SceneObject::Create("muzzle", SceneObject::Create("bulletpos", hero));
    muzzle->transform().SetLocalPosition(Vec3(0, 1, 0.5f));
    WeaponObj gun;
    gun.Init(SceneObject::Create("W_0", hero), 0, &hero->transform(), "bulletpos");
    Time::time = 10;
    float yaw = 0;
    auto frame = [&] {
        // Seven degrees a frame is a full turn in about 51 frames, so the shots sweep the whole
        // map.
        yaw += 7;
        hero->transform().SetEulerAngles(Vec3(0, yaw, 0));
        Time::time += 1.0 / 60.0;
        if (gun.CanFire()) gun.Fire();
        TweenManager::Update(1.0f / 60.0f);
        TweenCore::Update();
        MonoBase::Instance->OnFixedUpdate();
        AutoAim::Instance()->SearchTarget(Vec3(0));
    };
    // Five seconds of play at 60 Hz, letting pools and lists grow before counting starts.
    for (int i = 0; i < 300; ++i) frame();
    FrameAllocations allocs;
    // Unlike GunsFrame, launching is inside the measured frame, so its allocations count.
    for (auto _ : state) allocs.Measure(frame);
    allocs.Report(state);
    state.counters["live"] = double(MonoBase::Instance->fixeobjs.size());
    // Pending tweens are dropped while the objects they may refer to still exist.
    TweenManager::Clear();
    GameHooks::Reset();
    WeaponTargets::Reset();
    PoolManager::Clear();
    fight.reset();
    World::Get().Reset();
    GameEnter::gamebase = nullptr;
}
BENCHMARK(FiringFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
