// Scene files (content/scenes/<name>.json: {"name", "objects": [trees]})
// loaded synchronously or asynchronously. A load replaces every object not
// kept across loads. Activation happens at the end of a frame, so the frame
// that asked for it finishes on the old scene.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SceneLoadOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool failed() const { return m_failed; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return m_name; }

private:
    friend struct SceneManagerAccess;
    std::string m_name;
    float m_progress = 0;
    bool m_done = false;
    bool m_failed = false;
    bool m_cancelled = false;
    int m_framesWaited = 0;
};

namespace SceneManager {
// False (with a log line) when there is no such scene file.
bool Exists(std::string_view name);
// Activates at the end of the current frame; false if the scene is missing.
bool LoadScene(std::string_view name);
// Reads over a few frames and holds at 0.9 until activation is allowed;
// a new load replaces a pending one. Never null; check failed().
std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
const std::string& ActiveSceneName();
// Loop pass, at the end of each frame.
void Update();
void Reset();
}  // namespace SceneManager

}  // namespace engine
