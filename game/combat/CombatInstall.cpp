/*
 * Connects the hero's code to the engine and the framework by filling registries and hooks; the
 * work itself happens later, when those are called. Components are registered under the names by
 * which they can be created, items get a pool factory, and keys and pad buttons are bound to
 * skills. The last step adds a snapshot provider that reads the live run state each time it is
 * invoked.
 */
#include "game/combat/CombatInstall.h"

#include <nlohmann/json.hpp>

#include "engine/input/KeyCode.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/combat/JoystickCore.h"
#include "game/combat/ObstacleFade.h"
#include "game/combat/OnDragControl.h"
#include "game/combat/PlayerAniControl.h"
#include "game/combat/PlayerBuffFx.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/TouchPanel.h"
#include "game/combat/playcontarl.h"
#include "game/framework/GameHooks.h"
#include "game/framework/Snapshot.h"
#include "game/profile/UserData.h"
#include "game/combat/CameraTaget.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/DroneAI.h"
#include "game/combat/ItemCore.h"
#include "game/combat/ModelHide.h"
#include "game/framework/PoolManager.h"

void InstallCombat() {
    engine::ComponentRegistry::Register<playcontarl>("playcontarl");
    engine::ComponentRegistry::Register<PlayerAniControl>("PlayerAniControl");
    engine::ComponentRegistry::Register<DroneAI>("DroneAI");
    engine::ComponentRegistry::Register<CameraTaget>("CameraTaget");
    engine::ComponentRegistry::Register<ModelHide>("ModelHide");
    // The pool asks this factory for new items by type; both int arguments are ignored, since an
    // ItemObj is built the same way for any of them.
    PoolManager::RegisterFactory(ItemObj::kPoolType, [](int, int) -> std::unique_ptr<BaseObj> { return std::make_unique<ItemObj>(); });
    CombatHooks::ItemCoreInit = &ItemCore::Init;
    engine::ComponentRegistry::Register<OnDragControl>("OnDragControl");
    GameHooks::PlayerBuffFxInit = [] { PlayerBuffFx::Init(); };
    GameHooks::JoystickCoreUpdate = [] { JoystickCore::Update(); };
    // On the desktop the skill buttons are not touch targets: Z, X and C are.
    const engine::KeyCode keys[3] = {engine::KeyCode::Z, engine::KeyCode::X, engine::KeyCode::C};
    // The index is captured by value because the callback runs after the loop has ended. Z presses
    // skill 0, X skill 1 and C skill 2.
    for (int32_t i = 0; i < 3; ++i) JoystickCore::BindKeyDown(int32_t(keys[i]), [i] { TouchPanel::PressSkill(i); });
    // A game controller's X, Y and LB do the same.
    const engine::KeyCode pad[3] = {engine::KeyCode::PadX, engine::KeyCode::PadY, engine::KeyCode::PadLeftShoulder};
    for (int32_t i = 0; i < 3; ++i) JoystickCore::BindKeyDown(int32_t(pad[i]), [i] { TouchPanel::PressSkill(i); });

    Snapshot::AddProvider({"run"}, [](nlohmann::json& s) {
        nlohmann::json& run = s["run"];
        run["kills"] = PlayerCtrl::killenemy;
        run["rage"] = PlayerCtrl::_Angry;
        run["inRage"] = PlayerCtrl::inAngry;
        // Where the hero stands and whether the fire pad is held: touch tests
        // check both while two fingers are down.
        run["onFire"] = PlayerCtrl::OnFire;
        run["fadedObstacles"] = ObstacleFade::FadedCount();
        // Only x and z are written, so heroPos is a ground-plane pair whose second element is z,
        // not height.
        const engine::Vec3 at = PlayerCtrl::GetRealPos();
        run["heroPos"] = {at.x, at.z};
        // Without a profile these four fields are not written at all, so a reader has to tell a
        // missing value from zero.
        if (UserData* u = UserData::instance) {
            run["hp"] = u->CurrentHp();
            run["hpMax"] = u->MaxHp();
            run["playerLevel"] = u->PlayerLevel();
            run["exp"] = u->PlayerExp();
        }
    });
}
