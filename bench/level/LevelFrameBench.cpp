// The whole gameplay frame of a running level, as the shipped game runs it
// headless: the game boots in-process, the autoplayer starts a run on the
// first town map, and then the level is held at N chasing enemies (too
// tough to die) and a fixed number of live projectiles while the hero walks
// in circles holding the fire pad (two fingers on the touch panel, as a
// player's; the autoplayer's own bookkeeping stays out of the frame). One iteration is one 60 Hz engine frame: input,
// physics steps, enemy logic, projectiles, the hero, the spawner, effects,
// tweens, the HUD's layout. Reports time per frame, heap allocations per
// frame (a steady frame has none) and the warm-up it took to get steady.
//
// A variant is one row of kVariants below: a crowd size, the live
// projectiles, and an optional step that dresses the crowd once it stands
// (effect rules on some enemies, summoned areas, ...).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameApp.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/combat/Bullet.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/playcontarl.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/BaseObj.h"
#include "game/framework/MonoBase.h"
#include "game/framework/PoolManager.h"
#include "game/rules/EffectDeployer.h"
#include "game/rules/EnemyEffectRules.h"
#include "game/rules/WorldRule.h"
#include "game/tables/Table.h"
#include "game/ui/GuideCore.h"
#include "game/ui/PanelQuery.h"
#include "bench/common/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kToughLife = 1e9f;

struct Variant {
    int enemies = 300;
    int projectiles = 300;
    // Runs once the crowd stands, before the warm-up frames; may be null.
    void (*dress)(const std::vector<EnemyObj*>& crowd) = nullptr;
};

// The hero's two fingers: one on the stick, walking a slow circle, one
// holding the fire pad.
struct Fingers {
    static constexpr int kStick = 31, kFire = 32;
    engine::Vec2 stick{0}, fire{0};
    float reach = 40;
    float angle = 0;
    bool down = false;
};
Fingers g_fingers;

bool FindPad(const char* path, engine::Vec2& px) {
    float fx = 0, fy = 0;
    std::string why;
    if (!PanelQuery::FindElement(path, fx, fy, why)) return false;
    px = engine::Vec2(fx * float(engine::Screen::Width()), (1 - fy) * float(engine::Screen::Height()));
    return true;
}

void MoveFingers() {
    Fingers& f = g_fingers;
    using engine::TouchPhase;
    f.angle += 0.02f;
    const engine::Vec2 at = f.stick + engine::Vec2(std::cos(f.angle), std::sin(f.angle)) * f.reach;
    engine::Input::InjectTouch(Fingers::kStick, f.down ? TouchPhase::Moved : TouchPhase::Began, at);
    if (!f.down) engine::Input::InjectTouch(Fingers::kFire, TouchPhase::Began, f.fire);
    f.down = true;
}

// The game boots once per process; every variant reuses its running level.
bool BootIntoLevel() {
    static int state = 0;  // 0 not tried, 1 in a level, -1 failed
    if (state != 0) return state > 0;
    state = -1;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "ls-bench-level";
    std::filesystem::remove_all(data);
    CommandLine cl;
    cl.headless = true;
    cl.seed = 5;
    cl.autoplay = true;
    cl.dataDir = data.string();
    cl.contentDir = LS_CONTENT_DIR;
    if (OpenGame(cl, "bench_level") != 0) return false;
    // A returning player: the first-level tutorial would hold play for its steps.
    engine::KeyValueStore::Instance().SetInt("isopened", 1);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // Up to three minutes of game time through the logo, the menu, the run's
    // start and a new player's first-level tutorial, until play has run on
    // its own for two seconds.
    for (int i = 0, steady = 0; i < 60 * 180 && steady < 120; ++i) {
        engine::Engine::Frame(kFrame);
        const bool playing = PlayerCtrl::playcontarl && LevelSmoething::IsGamePlay && MonoBase::Instance &&
                             !GuideCore::IsOpeGuideStart;
        steady = playing ? steady + 1 : 0;
    }
    if (!PlayerCtrl::playcontarl || !LevelSmoething::IsGamePlay) return false;
    // The level stays as the variant sets it: no new waves, a hero who
    // cannot fall (a draft or death panel would pause the frame measured).
    Config::isGod = true;
    Config::canSpawnEnemy = false;
    AutoPlayer::Instance().Stop();
    engine::Engine::Frame(kFrame);  // the autoplayer's fingers lift
    if (!FindPad("TouchPanel/JoyStick", g_fingers.stick) || !FindPad("TouchPanel/btnAutoFireAtk", g_fingers.fire))
        return false;
    state = 1;
    return true;
}

std::vector<EnemyObj*> PlaceCrowd(int count) {
    EnemyManager::ExitAll();
    EnemyManager::GetSpawnPos();
    std::vector<EnemyObj*> crowd;
    const int kinds = int(EnemyTable::list.size());
    for (int i = 0; i < count && kinds > 0; ++i) {
        auto* e = dynamic_cast<EnemyObj*>(PoolManager::GetObj(BaseObjType::enemy, i % kinds));
        engine::Vec3 pos;
        if (!e || !EnemyManager::RandomPos(pos)) continue;
        pos += engine::Vec3(engine::Random::Range(-3.0f, 3.0f), 0, engine::Random::Range(-3.0f, 3.0f));
        e->SetPotion(pos);
        EnemyManager::AddEnemy(e);
        e->life = e->maxlife = kToughLife;
        crowd.push_back(e);
    }
    return crowd;
}

int LiveProjectiles() {
    int live = 0;
    for (BaseObj* o : MonoBase::Instance->fixeobjs)
        if (o && !o->exit && dynamic_cast<Bullet*>(o)) ++live;
    return live;
}

// Rifle rounds from around the hero in every direction, on top of what the
// hero fires himself, until `want` fly.
void TopUpProjectiles(int want) {
    const engine::Vec3 hero = PlayerCtrl::GetRealPos();
    for (int live = LiveProjectiles(); live < want; ++live) {
        auto* b = dynamic_cast<Bullet*>(PoolManager::GetObj(BaseObjType::bullet, 0));
        if (!b) return;
        const float yaw = engine::Random::Range(0.0f, 360.0f);
        b->transform->SetRotation(engine::QuatFromEuler(engine::Vec3(0, yaw, 0)));
        b->transform->SetPosition(hero + engine::Vec3(engine::Random::Range(-2.0f, 2.0f), 1,
                                                      engine::Random::Range(-2.0f, 2.0f)));
        b->CritValue = 1;
        b->SetRepel(0);
        b->SetRange(12, 28);
    }
}

// Keeps the crowd standing: the tough enemies never die, but a hit may
// still have taken one out of play (a skill, the test of another variant).
void KeepCrowd(std::vector<EnemyObj*>& crowd) {
    for (EnemyObj* e : crowd)
        if (e->life < kToughLife / 2) e->life = kToughLife;
}

// The frame measured, on its own so a profiler can count its instructions
// (valgrind --tool=callgrind gives its calls and inclusive cost) where wall
// time is too noisy.
[[gnu::noinline]] void MeasuredFrame() {
    MoveFingers();
    engine::Engine::Frame(kFrame);
}

void BM_LevelFrame(benchmark::State& state, Variant v) {
    if (!BootIntoLevel()) {
        state.SkipWithError("the game did not reach a running level");
        return;
    }
    engine::Random::Seed(11);
    std::vector<EnemyObj*> crowd = PlaceCrowd(v.enemies);
    if (v.dress) v.dress(crowd);
    // Warm-up: pools, grid buckets, every enemy's target list and the
    // hit-text panel grow to their working size. At least ten seconds of
    // play, then on until two seconds pass without an allocation (a big
    // crowd takes a while to have every buff and effect out at once), but
    // never more than two minutes.
    // LS_BENCH_WARMUP_S fixes the warm-up instead, so instruction counts
    // (under callgrind) of two builds start from the same level.
    const char* fixedWarmup = std::getenv("LS_BENCH_WARMUP_S");
    const int fixedFrames = fixedWarmup ? int(std::atof(fixedWarmup) * 60) : -1;
    int warmFrames = 0;
    for (int quiet = 0; fixedFrames >= 0 ? warmFrames < fixedFrames
                                         : warmFrames < 600 || (quiet < 120 && warmFrames < 60 * 120);
         ++warmFrames) {
        TopUpProjectiles(v.projectiles);
        KeepCrowd(crowd);
        const long before = HeapAllocations();
        MoveFingers();
        engine::Engine::Frame(kFrame);
        quiet = HeapAllocations() == before ? quiet + 1 : 0;
    }
    long allocs = 0, frames = 0, live = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TopUpProjectiles(v.projectiles);
        KeepCrowd(crowd);
        live += LiveProjectiles();
        state.ResumeTiming();
        const long before = HeapAllocations();
        WatchAllocations(true);
        MeasuredFrame();
        WatchAllocations(false);
        allocs += HeapAllocations() - before;
        ++frames;
    }
    state.counters["warmup_s"] = double(warmFrames) * double(kFrame);
    state.counters["enemies"] = double(EnemyManager::enemieslist.size());
    state.counters["projectiles"] = double(live) / double(frames ? frames : 1);
    state.counters["allocs/frame"] = double(allocs) / double(frames ? frames : 1);
    if (!LevelSmoething::IsGamePlay) state.SkipWithError("play paused during the measurement");
    EnemyManager::ExitAll();
}

// ---- effect rules, side by side: the same crowd with and without them ----

// The crowd with no rules at all (the baseline of the next variant).
void StripRules(const std::vector<EnemyObj*>& crowd) {
    WorldRule::ClearRule();
    for (EnemyObj* e : crowd) e->m_Rules.reset();
}

// Rules that fire on a crowd that never dies: heals, ground splits, lunges,
// howls and healing fields, each on the trigger its row names.
constexpr int32_t kLivingRules[] = {3, 7, 11, 12, 4};
constexpr int32_t kFieldRule = 4;
constexpr int kAreas = 20;

// Every third enemy carries a rule; 20 healing fields lie on the ground for good.
void DressThirdWithRules(const std::vector<EnemyObj*>& crowd) {
    StripRules(crowd);
    for (size_t i = 0; i < crowd.size(); ++i) {
        EnemyObj* e = crowd[i];
        const int32_t rule = i % 3 == 0 ? kLivingRules[(i / 3) % std::size(kLivingRules)] : 0;
        e->m_Rules = std::make_unique<EnemyEffectRules>(*e, rule, 0);
    }
    for (int a = 0; a < kAreas && size_t(a) < crowd.size(); ++a) {
        EnemyObj* at = crowd[size_t(a)];
        EffectManager field(at, kFieldRule);
        if (field.effcts.empty()) return;
        CommonEffectDeployer cast;
        cast.deployer = Hold(at);
        cast.summonPos = Hold(at);
        cast.effect = field.effcts[0];
        auto area = std::make_unique<EffectRuleDeployer>(cast, at->transform->position(), at->transform->rotation(),
                                                         std::vector<HeldFx>{});
        area->lifeTime = 1e9f;
        WorldRule::AddRule(std::move(area));
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_LevelFrame, enemies100, Variant{100, 300, nullptr})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, enemies300, Variant{300, 300, nullptr})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, enemies1000, Variant{1000, 300, nullptr})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, enemies300_noRules, Variant{300, 300, &StripRules})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LevelFrame, enemies300_thirdRules_20areas, Variant{300, 300, &DressThirdWithRules})
    ->Unit(benchmark::kMicrosecond);
