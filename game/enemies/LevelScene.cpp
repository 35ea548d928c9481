/*
 * Sets up a loaded level scene for play and tears the hero down again. InitScene finds the scene
 * root, removes a hero left from before through QuitGame, creates the new one, reads the spawn
 * points and then opens the panels. The stored value "isopened" separates the first run from later
 * ones. A missing root, hero template or spawn list is logged and the setup carries on, so the
 * panels open even then.
 */
#include "game/enemies/LevelScene.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/storage/KeyValueStore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/TouchPanel.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/MonoTween.h"
#include "game/profile/LocalData.h"
#include "game/profile/UserData.h"

engine::ObjectRef LevelScene::sceneObj;
engine::ObjectRef LevelScene::playobj;

namespace {
void CollectSpawnPoints(engine::SceneObject* root) {
    // Cleared before the lookup, so a scene without spawn points leaves an empty list and not the
    // points of the previous level.
    EnemyManager::spawnpos.clear();
    engine::SceneObject* spwan = root ? root->FindChild("map_01_CountryTown/spwan") : nullptr;
    if (!spwan || spwan->childCount() == 0) {
        engine::Log::Error("level scene has no spawn points under MainScene/map_01_CountryTown/spwan: no enemies will come");
        return;
    }
    for (engine::SceneObject* p : spwan->children()) EnemyManager::spawnpos.push_back(p->transform().position());
}
}  // namespace

void LevelScene::InitScene() {
    EnemiesCalls::ClosePanel("MainPanel");
    // The run starts paused while the rogue panel or the settings flag is up.
    LevelSmoething::SetGamePlay(!EnemiesCalls::RogueIsShow() && !LevelSmoething::SetPanelShow);
    engine::SceneObject* root = engine::SceneObject::Find("MainScene");
    sceneObj = root ? root->ref() : engine::ObjectRef();
    if (!root) engine::Log::Error("level scene has no \"MainScene\" object");
    // Has to come before the new hero is made: playobj is overwritten below, and the old hero
    // could then no longer be reached through it.
    if (playobj.IsAlive()) QuitGame();

    if (engine::Template* tpl = engine::Templates::Load("prefab/player")) {
        if (engine::SceneObject* hero = engine::Templates::Instantiate(*tpl, root)) {
            hero->SetActive(true);
            hero->transform().SetLocalPosition(engine::Vec3(0));
            playobj = hero->ref();
        }
    } else {
        engine::Log::Error("the hero template \"prefab/player\" is missing");
    }
    CollectSpawnPoints(root);

    EnemiesCalls::ShowPanel("MainPanel");
    if (EnemiesHooks::WorldRuleClear) EnemiesHooks::WorldRuleClear();
    LocalData::loadDataIndex = -1;
    auto& store = engine::KeyValueStore::Instance();
    // Read once, before the value is written below, so both decisions that follow see the state
    // from before this start.
    const int64_t isopened = store.GetInt("isopened", 0);
    if (LevelSmoething::_level == 0 && isopened > 0) {
        // A missing profile counts as owning no weapons, which leads to the weapon trial whenever
        // Config::weaponNum is above 0.
        const size_t owned = UserData::instance ? UserData::instance->PlayerWeapon().WeaponIdList.size() : 0;
        EnemiesCalls::ShowPanel(owned < size_t(Config::weaponNum) ? "WeaponTrialPanel" : "DestinyPanel");
    }
    // Set ahead of both ShowPanel calls for "TouchPanel", so the flag is already right when that
    // panel opens.
    TouchPanel::firstLevelEver = isopened < 1;
    if (isopened < 1) {
        store.SetInt("isopened", 1);
        EnemiesCalls::ShowPanel("TouchPanel");
        if (EnemiesHooks::GuideSetOpeGuideInfo) EnemiesHooks::GuideSetOpeGuideInfo(1);
    } else {
        EnemiesCalls::ShowPanel("TouchPanel");
    }
    EnemiesCalls::ShowPanel("HitTextPanel");
}

void LevelScene::QuitGame() {
    if (EnemiesHooks::GuideAbandon) EnemiesHooks::GuideAbandon();
    // The step queues go before the hero does, so none of them can run against an object that is
    // being destroyed.
    TweenCore::Clear();
    engine::SceneObject::Destroy(playobj.Get());
    playobj = {};
    // Cleared together with the hero, so code that tests this pointer finds no hero.
    PlayerCtrl::playcontarl = nullptr;
}
