/*
 * Starts a scene load with activation held back, puts the loading screen up, then polls the load
 * until it is done and passes control on. The caller sets m_IsLoadLevelScene before LoadScene to
 * choose the doors over the plain bar. isload marks a load in progress, and Update does nothing
 * without it.
 */
#include "game/framework/SceneCore.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/framework/GameHooks.h"

bool SceneCore::isload = false;
std::shared_ptr<engine::SceneLoadOperation> SceneCore::asyncOperation;
LoadScreen* SceneCore::loadPanel = nullptr;
bool SceneCore::m_IsLoadLevelScene = false;
std::string SceneCore::m_SceneName;

void SceneCore::LoadScene(const std::string& name) {
    asyncOperation = engine::SceneManager::LoadSceneAsync(name);
    // Held until the loading screen is up, so the new scene cannot appear before it.
    asyncOperation->allowSceneActivation = false;
    loadPanel = GameHooks::GetLoadScreen ? GameHooks::GetLoadScreen() : nullptr;
    if (m_IsLoadLevelScene) {
        m_SceneName = name;
        if (loadPanel) {
            loadPanel->ShowOver();
            loadPanel->ShowLoadLevel();
            // The callback keeps its own handle, so it releases this load even if asyncOperation
            // has been reset or replaced by then.
            auto op = asyncOperation;
            // The scene appears only once the doors have met.
            loadPanel->LoadLevelScene([op] { op->allowSceneActivation = true; });
        } else {
            // With no doors to wait for, the scene may appear at once.
            asyncOperation->allowSceneActivation = true;
        }
    } else {
        if (loadPanel) loadPanel->ShowAlone();
        asyncOperation->allowSceneActivation = true;
        if (loadPanel) {
            loadPanel->ShowLoadPanel();
            loadPanel->RefreshValue(0);
        }
    }
    isload = true;
}

void SceneCore::Update() {
    if (!isload || !asyncOperation) return;
    if (loadPanel) loadPanel->RefreshValue(asyncOperation->progress());
    if (!asyncOperation->isDone()) return;
    // Cleared before the outcome is looked at, so a finished or failed load is handled once and
    // not again on the next frame.
    isload = false;
    if (asyncOperation->failed()) {
        engine::Log::Error("level scene \"" + asyncOperation->sceneName() + "\" failed to load");
        return;
    }
    const bool door = GameHooks::IsLevelScene && GameHooks::IsLevelScene(m_SceneName);
    if (loadPanel) {
        if (door)
            loadPanel->CloseBg();
        else
            loadPanel->CloseLoad();
        return;
    }
    // No loading screen built in: what CloseLoad does, at once.
    if (GameHooks::LevelSceneInitScene) GameHooks::LevelSceneInitScene();
    if (GameHooks::EnemyManagerLevelReset) GameHooks::EnemyManagerLevelReset(true, true);
}

void SceneCore::Reset() {
    isload = false;
    asyncOperation.reset();
    loadPanel = nullptr;
    m_IsLoadLevelScene = false;
    m_SceneName.clear();
}
