// Loads level scenes behind the loading screen: the plain bar for a load
// from the menu, the closing doors after a passed level. Follows the load
// each frame from MonoBase and hands the finished scene to the level set-up.
#pragma once
#include <memory>
#include <string>

namespace engine {
class SceneLoadOperation;
}
class LoadScreen;

struct SceneCore {
    static bool isload;
    static std::shared_ptr<engine::SceneLoadOperation> asyncOperation;
    static LoadScreen* loadPanel;
    static bool m_IsLoadLevelScene;
    static std::string m_SceneName;

    static void LoadScene(const std::string& name);
    static void Update();
    static void Reset();
};
