/*
 * Fills the function slots of RunEndLinks, and one of HudLinks, with calls into the combat, enemy
 * and scene classes. Code that uses the slots needs no include of those classes. The slots must be
 * filled before a panel calls through them; the objects behind them may come and go later, because
 * each lambda looks them up when it is called.
 */
#include "game/services/RunEndWiring.h"

#include "game/combat/PlayerCtrl.h"
#include "game/combat/playcontarl.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/LevelScene.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/MonoBase.h"
#include "game/framework/SceneCore.h"
#include "game/services/ADCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/RunEndLinks.h"

void WireRunEndLinks() {
    using L = RunEndLinks;
    L::Revival = [] {
        // The hero pointer is tested at the call, so a revival without a hero does nothing.
        if (PlayerCtrl::playcontarl) PlayerCtrl::playcontarl->Revival();
    };
    L::WeaponInit = [] {
        if (playcontarl* p = PlayerCtrl::playcontarl) {
            // Both steps run on the same hero, WeaponInit before Init; keep that order.
            p->WeaponInit();
            p->Init();
        }
    };
    L::ReSetPlayer = &PlayerCtrl::ReSetPlayer;
    // This getter and those below read the static at the moment of the call, so a panel gets the
    // current value and not the one from wiring time.
    L::PlayerDead = [] { return PlayerCtrl::m_PlayerDie; };
    L::Kills = [] { return PlayerCtrl::killenemy; };
    L::BestStreak = [] { return PlayerCtrl::angryKillCount; };
    L::NoHarmTime = [] { return PlayerCtrl::m_NoHarmTime; };
    L::PassLevel = [] { return PlayerCtrl::m_PassLevel; };
    L::Level = [] { return LevelSmoething::_level; };
    L::SetLevel = &LevelSmoething::SetLevel;
    // SetPanelShow is a variable, so it needs a lambda to assign it; SetLevel above is a function
    // and its address is enough.
    L::SetPanelShow = [](bool on) { LevelSmoething::SetPanelShow = on; };
    L::CurRevivalTimes = [] { return Config::curRevivalTimes; };
    L::SetCurRevivalTimes = [](int32_t n) { Config::curRevivalTimes = n; };
    L::DefaultRevivalTimes = [] { return Config::defaultRevivalTimes; };
    L::MapIndex = [] { return Config::mapIndex; };
    L::WeaponNum = [] { return Config::weaponNum; };
    L::SetShopType = [](int32_t t) { Config::shopType = t; };
    L::ClearEnemies = &EnemyManager::ResetGame;
    L::InitScene = &LevelScene::InitScene;
    L::LevelReset = &EnemyManager::LevelReset;
    L::QuitGame = &LevelScene::QuitGame;
    L::LoadScene = [](const std::string& name) { SceneCore::LoadScene(name); };
    L::ReSetUpdate = [] {
        if (MonoBase::Instance) MonoBase::Instance->ReSetUpdate();
    };
    L::ShowRewardAd = [](std::function<void()> pay, std::function<void()> noPay) {
        // Both callbacks are moved on: the first for an earned reward, the second for a video that
        // does not pay.
        ADCore::RequestReward(std::move(pay), std::move(noPay));
    };
    HudLinks::SetGamePlay = &LevelSmoething::SetGamePlay;
}
