/*
 * Connects the HUD to the run by handing panel factories to HudView and filling the HudLinks hooks
 * with lambdas over the combat, enemy and scene statics. The lambdas read those statics when
 * called, so a panel sees the current value without being told of changes. It also sets hooks in
 * the other direction, through which combat opens the draft and clears a run, and adds the HUD's
 * flags to the snapshot.
 */
#include "game/ui/HudInstall.h"

#include <memory>

#include "engine/render/Camera.h"
#include "game/combat/AutoAim.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/BossEnemyCore.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/GameHooks.h"
#include "game/framework/SceneCore.h"
#include "game/framework/Snapshot.h"
#include "game/rules/EffectStats.h"
#include "game/rules/RogueManager.h"
#include "game/tables/Table.h"
#include "game/ui/DoubleRogueItemPanel.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"
#include "game/ui/MainPanel.h"
#include "game/ui/RoguelikePanel.h"
#include "game/ui/UseRoguelikePanel.h"

void InstallHud() {
    // Only the factories are stored here; the panels are made when HudView::InitHud runs, so this
    // has to come first.
    HudView::RegisterPanel(HudTag::MainPanel, [] { return std::make_unique<MainPanel>(); });
    HudView::RegisterPanel(HudTag::RoguelikePanel, [] { return std::make_unique<RoguelikePanel>(); });
    HudView::RegisterPanel(HudTag::UseRoguelikePanel, [] { return std::make_unique<UseRoguelikePanel>(); });
    HudView::RegisterPanel(HudTag::DoubleRogueItemPanel, [] { return std::make_unique<DoubleRogueItemPanel>(); });

    // From here on the neutral defaults of HudLinks::Reset are overwritten, and a later Reset
    // would undo this wiring. ShowRewardAd is left as it is.
    HudLinks::SetGamePlay = &LevelSmoething::SetGamePlay;
    HudLinks::RageFill = [] { return PlayerCtrl::GetAngrySlider(); };
    HudLinks::InRage = [] { return PlayerCtrl::inAngry; };
    HudLinks::PlayerDead = [] { return PlayerCtrl::m_PlayerDie; };
    HudLinks::ClickStop = [] { return PlayerCtrl::m_ClickStop; };
    HudLinks::BestStreak = [] { return PlayerCtrl::angryKillCount; };
    HudLinks::SetBestStreak = [](float b) { PlayerCtrl::angryKillCount = b; };
    HudLinks::CurrentEnemyCount = [] { return PlayerCtrl::m_CurrentEnemyCount; };
    HudLinks::SetCurrentEnemyCount = [](int32_t n) { PlayerCtrl::m_CurrentEnemyCount = n; };
    // A nonzero Config::levelIndex wins and zero counts as unset: 3 gives 3, while 0 gives
    // whatever GetBaseLevel returns.
    HudLinks::LevelIndex = [] { return Config::levelIndex != 0 ? Config::levelIndex : LevelSmoething::GetBaseLevel(); };
    HudLinks::RunLevel = [] { return LevelSmoething::_level; };
    HudLinks::SetRunLevel = [](int32_t l) { LevelSmoething::_level = l; };
    HudLinks::EnemiesPerInterval = [] {
        // The table may not be loaded yet or may have an empty list; 1 stands in so the caller
        // still gets a usable count.
        const Basic* b = EnemyManager::basic;
        return b && !b->CountEnemy.empty() ? b->CountEnemy[0] : 1;
    };
    HudLinks::LevelReset = &EnemyManager::LevelReset;
    HudLinks::BossCount = [] { return BossEnemyCore::bcount; };
    HudLinks::BossId = [] { return BossEnemyCore::bossid; };
    HudLinks::BossNumber = [] { return BossEnemyCore::number; };
    HudLinks::BossSlider0 = [] { return BossEnemyCore::slider0; };
    HudLinks::BossSlider1 = [] { return BossEnemyCore::slider1; };
    HudLinks::AimTarget = []() -> engine::SceneObject* {
        AutoAim* aim = AutoAim::Instance();
        EnemyObj* t = aim ? aim->m_CurTarget : nullptr;
        // The enemy entry can outlast its scene object, so SceneObjectAlive is asked before
        // gameObject is read. No aim, no target and a dead object all give null.
        return t && t->SceneObjectAlive() ? t->gameObject : nullptr;
    };
    HudLinks::WorldToScreen = [](const engine::Vec3& world, engine::Vec3& out) {
        engine::Camera* cam = PlayerCtrl::Rendercamera.Get();
        // Without a camera the output stays untouched and false tells the caller not to use it.
        if (!cam) return false;
        out = cam->WorldToScreenPoint(world);
        return true;
    };
    // The spelled-out return type matters: a plain lambda would return a copy, and the hook's
    // reference would then point at a destroyed temporary.
    HudLinks::CenterOffsetY = []() -> const std::vector<float>& { return EnemyManager::centerOffsetY; };
    HudLinks::LoadLevelScene = [](const std::string& name) { SceneCore::LoadScene(name); };

    // The player's level-up opens the draft; a new run forgets the picks
    // and any reinforcement still waiting from the last run.
    if (!CombatHooks::ShowPanel)
        CombatHooks::ShowPanel = [](const std::string& name) { HudCore::Show(name, HudOpenType::AddOpen); };
    CombatHooks::RogueClear = [] {
        RogueManager::ClearRogue();
        EffectStats::Clear();
        MainPanel::CancelPendingReinforce();
    };
    // A level scene that loads while the draft is up stays paused.
    EnemiesHooks::RogueIsShow = [] { return RogueManager::m_IsShow; };
    // Scripts wait for the boss warning to picture it.
    Snapshot::AddProvider({"run"}, [](nlohmann::json& s) {
        // Looked up on every snapshot, since the registered panel can be replaced or destroyed.
        // The cast gives null for a panel of another class, and a missing or hidden panel reports
        // false for all three flags.
        auto* main = dynamic_cast<MainPanel*>(HudManager::Instance().Get("MainPanel"));
        engine::SceneObject* warn = main && main->isShow ? main->warnmsg.Get() : nullptr;
        s["run"]["bossWarning"] = warn && warn->activeInHierarchy();
        engine::SceneObject* wave = main && main->isShow ? main->nextwavemsg.Get() : nullptr;
        engine::SceneObject* notice = main && main->isShow ? main->m_TaskInfo.Get() : nullptr;
        s["run"]["nextWave"] = wave && wave->activeInHierarchy();
        s["run"]["achievementShown"] = notice && notice->activeInHierarchy();
    });
}
