/*
 * Brings the game up in stages. Creation makes the root object and checks the tables; a fault
 * there is kept in bootError, which stops the start-up actions from being queued. OnStart fills
 * the queue, and each update takes one action from its front, so their order in the list is the
 * order they run in. Once the queue is empty the updates fill the object pools instead, until
 * StartGame finishes that and loads the level.
 */
#include "game/framework/GameEnter.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "game/framework/BOSSloopFx.h"
#include "game/framework/GameHooks.h"
#include "game/framework/PoolManager.h"
#include "game/framework/SceneCore.h"
#include "game/tables/Table.h"
#include "game/tables/TableRules.h"

engine::SceneObject* GameEnter::gamebase = nullptr;
std::string GameEnter::bootError;

void GameEnter::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    const std::string hide = engine::json::GetString(props, "hideobj");
    // The reference is filled in by the callback, when the object named in the data is resolved;
    // it is read only by the last start-up action.
    if (!hide.empty()) ctx.ResolveObject(hide, [this](engine::SceneObject* o) { hideobj = engine::ObjectRef(o); });
}

void GameEnter::OnCreate() {
    engine::Time::targetFrameRate = 60;
    gameObject()->KeepAcrossSceneLoads();
    // Made before any action runs, because pooled objects and ring effects are parented to it.
    // Keeping it across scene loads keeps them too.
    gamebase = engine::SceneObject::Create("gamebase");
    gamebase->KeepAcrossSceneLoads();
    TableResult tables = Table::Init();
    // Never run on half-loaded tables, nor on ones the code would loop,
    // divide or allocate by without end.
    const std::string fault = tables ? TableRules::FirstFault() : tables.message;
    if (!fault.empty()) {
        bootError = fault;
        engine::Log::Error("cannot start: " + fault);
        // The return after this leaves the profile unattached, and bootError makes OnStart queue
        // nothing.
        engine::Engine::Quit(2);
        return;
    }
    if (GameHooks::AttachProfile) GameHooks::AttachProfile(gameObject());
}

void GameEnter::OnDestroy() {
    if (gamebase && !gamebase->ref().IsAlive()) gamebase = nullptr;
}

// Takes the hook's address and reads it when the action runs, so a hook plugged in after OnStart
// but before its turn is still called. `name` is kept as a bare pointer and must outlive the
// action, as the literals passed below do.
static std::function<void()> Hook(const char* name, const GameHooks::Action* hook) {
    return [name, hook] {
        if (*hook)
            (*hook)();
        else
            engine::Log::Info(std::string("  (") + name + " is not built in yet)");
    };
}

void GameEnter::OnStart() {
    if (!bootError.empty()) return;
    actions.push_back({"MusicManager.Init", Hook("MusicManager.Init", &GameHooks::MusicManagerInit)});
    actions.push_back({"PoolManager.Init", [] { PoolManager::Init(); }});
    actions.push_back({"SettingCore.Init", Hook("SettingCore.Init", &GameHooks::SettingCoreInit)});
    actions.push_back({"EnemyManager.Bind", Hook("EnemyManager.Bind", &GameHooks::EnemyManagerBind)});
    actions.push_back({"PlayerBuffFx.Init", Hook("PlayerBuffFx.Init", &GameHooks::PlayerBuffFxInit)});
    actions.push_back({"BOSSloopFx.Init", [] { BOSSloopFx::Init(); }});
    actions.push_back({"HudView.InitHud", Hook("HudView.InitHud", &GameHooks::HudViewInitHud)});
    actions.push_back({"Config.BindEvent", Hook("Config.BindEvent", &GameHooks::ConfigBindEvent)});
    actions.push_back({"AACore.Init", Hook("AACore.Init", &GameHooks::AACoreInit)});
    actions.push_back({"SoundCore.PreLoadMusic", Hook("SoundCore.PreLoadMusic", &GameHooks::PreLoadMusic)});
    // Last in the queue, so the cover stays up until the other ten actions have run.
    actions.push_back({"hide boot cover", [this] {
                           if (engine::SceneObject* o = hideobj.Get()) o->SetActive(false);
                       }});
}

void GameEnter::OnUpdate() {
    // The pools fill once the start-up actions are done, while the menu is up.
    if (actions.empty()) PoolManager::WarmUp(kPoolObjectsPerFrame);
    // Comes after the check above, so the update that runs the last action makes no pooled
    // objects; filling begins with the next one.
    UpdateActions();
}

void GameEnter::UpdateActions() {
    if (actions.empty()) return;
    engine::Log::Info("actions count " + std::to_string(actions.size()));
    // Steps of 0.2 fill the bar by the fifth of the eleven actions, and the min holds it at 1 for
    // the rest.
    m_LoadFill = std::min(1.0f, m_LoadFill + 0.2f);
    if (GameHooks::SetBootFill) GameHooks::SetBootFill(m_LoadFill);
    // Moved out and popped before it runs, so the action no longer counts as pending and may
    // change the queue without destroying itself.
    Named next = std::move(actions.front());
    actions.pop_front();
    ++m_Ran;
    engine::Log::Info("start-up action " + std::to_string(m_Ran) + ": " + next.name);
    next.run();
}

void GameEnter::StartGame() {
    // Done before the scene load is asked for, so the level doesn't start on half-filled pools.
    // Without a name hook, the level scene is "Main_00".
    PoolManager::FinishWarmUp();
    SceneCore::LoadScene(GameHooks::LevelSceneName ? GameHooks::LevelSceneName() : std::string("Main_00"));
}
