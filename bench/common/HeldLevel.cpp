#include "bench/common/HeldLevel.h"

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "CommandLine.h"
#include "GameApp.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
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
#include "game/tables/Table.h"
#include "game/ui/GuideCore.h"
#include "game/ui/PanelQuery.h"

namespace heldlevel {
namespace {

constexpr float kToughLife = 1e9f;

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

}  // namespace

bool Boot(const char* name) {
    static int state = 0;  // 0 not tried, 1 in a level, -1 failed
    if (state != 0) return state > 0;
    state = -1;
    // One folder per process: other checkouts may run the same test at once.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ls-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    CommandLine cl;
    cl.headless = true;
    cl.seed = 5;
    cl.autoplay = true;
    cl.dataDir = data.string();
    cl.contentDir = LS_CONTENT_DIR;
    if (OpenGame(cl, name) != 0) return false;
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
    // The level stays as it is set: no new waves, a hero who cannot fall
    // (a draft or death panel would pause the frame measured).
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
    // What a level start reserves for the crowd its row can bring.
    EnemyManager::ReserveCrowd(size_t(count));
    return crowd;
}

int LiveProjectiles() {
    int live = 0;
    for (BaseObj* o : MonoBase::Instance->fixeobjs)
        if (o && !o->exit && dynamic_cast<Bullet*>(o)) ++live;
    return live;
}

void Keep(std::vector<EnemyObj*>& crowd, int projectiles) {
    TopUpProjectiles(projectiles);
    // The tough enemies never die, but a hit may still have taken one down.
    for (EnemyObj* e : crowd)
        if (e->life < kToughLife / 2) e->life = kToughLife;
}

void Frame() {
    MoveFingers();
    engine::Engine::Frame(kFrame);
}

void Clear() { EnemyManager::ExitAll(); }

}  // namespace heldlevel
