/*
 * Replaces the objects of one scene with those of another, with at most one load pending.
 * LoadScene reads the document at once and leaves the swap to Update, while LoadSceneAsync leaves
 * the reading to Update as well, which then waits for activation to be allowed. Activate destroys
 * the non-persistent objects and builds each entry of the document. An asynchronous caller shares
 * the operation and follows the load through it.
 */
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace engine {

struct SceneManagerAccess {
    static void SetProgress(SceneLoadOperation& op, float p) { op.m_progress = p; }
    static void Finish(SceneLoadOperation& op, bool failed) {
        op.m_progress = 1;
        op.m_done = true;
        op.m_failed = failed;
    }
    static void Cancel(SceneLoadOperation& op) { op.m_cancelled = true; }
    static bool Cancelled(const SceneLoadOperation& op) { return op.m_cancelled; }
    static int& Frames(SceneLoadOperation& op) { return op.m_framesWaited; }
    static void SetName(SceneLoadOperation& op, std::string name) { op.m_name = std::move(name); }
};

namespace SceneManager {
namespace {

std::string g_active;
std::shared_ptr<SceneLoadOperation> g_pending;
std::shared_ptr<nlohmann::json> g_pendingDoc;

std::string ScenePath(std::string_view name) { return "scenes/" + std::string(name); }

std::shared_ptr<nlohmann::json> ReadScene(std::string_view name) {
    const std::string path = ScenePath(name);
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("scene \"" + std::string(name) + "\" not found (" + path + ".json)");
        return nullptr;
    }
    // With exceptions off, a parse failure gives a discarded value, so that is tested before the
    // contents are looked at.
    auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(*text, nullptr, false));
    if (doc->is_discarded() || !doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
        Log::Error(path + ".json: not a scene (needs an object with an \"objects\" array)");
        return nullptr;
    }
    return doc;
}

void Activate(const std::string& name, const std::shared_ptr<nlohmann::json>& doc) {
    World::Get().DestroyNonPersistent();
    // Set before building, so code that runs during the build already gets the new name from
    // ActiveSceneName.
    g_active = name;
    const std::string source = ScenePath(name) + ".json";
    for (const auto& node : (*doc)["objects"]) Templates::Build(doc, node, source, nullptr);
    Log::Info("scene loaded: " + name);
}

}  // namespace

bool Exists(std::string_view name) { return Resources::Exists(ScenePath(name), ".json"); }

bool LoadScene(std::string_view name) {
    // Read before the pending load is touched: if the scene is missing or malformed, an earlier
    // load goes on undisturbed.
    auto doc = ReadScene(name);
    if (!doc) return false;
    if (g_pending) SceneManagerAccess::Cancel(*g_pending);
    g_pending = std::make_shared<SceneLoadOperation>();
    SceneManagerAccess::SetName(*g_pending, std::string(name));
    SceneManagerAccess::SetProgress(*g_pending, 0.9f);
    g_pending->allowSceneActivation = true;
    g_pendingDoc = doc;
    return true;
}

std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name) {
    // The earlier load is cancelled even if the new scene turns out not to exist; Update then
    // finds the cancelled operation still pending and drops it.
    if (g_pending) SceneManagerAccess::Cancel(*g_pending);
    auto op = std::make_shared<SceneLoadOperation>();
    SceneManagerAccess::SetName(*op, std::string(name));
    if (!Exists(name)) {
        Log::Error("scene \"" + std::string(name) + "\" not found (" + ScenePath(name) + ".json)");
        SceneManagerAccess::Finish(*op, true);
        return op;
    }
    g_pending = op;
    g_pendingDoc.reset();
    return op;
}

const std::string& ActiveSceneName() { return g_active; }

void Update() {
    if (!g_pending) return;
    SceneLoadOperation& op = *g_pending;
    if (SceneManagerAccess::Cancelled(op)) {
        g_pending.reset();
        return;
    }
    // An asynchronous load with activation allowed takes three calls: the first sets 0.3, the
    // second reads the file and sets 0.9, the third activates. LoadScene has its document already
    // and activates on the first.
    int& frames = SceneManagerAccess::Frames(op);
    ++frames;
    if (!g_pendingDoc) {
        // Reading happens on a later frame so the loading screen can draw first.
        if (frames < 2) {
            SceneManagerAccess::SetProgress(op, 0.3f);
            return;
        }
        g_pendingDoc = ReadScene(op.sceneName());
        if (!g_pendingDoc) {
            SceneManagerAccess::Finish(op, true);
            g_pending.reset();
            return;
        }
        SceneManagerAccess::SetProgress(op, 0.9f);
        return;
    }
    if (!op.allowSceneActivation) return;
    // Both globals are cleared before Activate, so a load requested while the new objects are
    // built stays pending. The local copies keep the document and the operation alive until
    // Finish.
    auto doc = g_pendingDoc;
    auto keep = g_pending;
    g_pending.reset();
    g_pendingDoc.reset();
    Activate(keep->sceneName(), doc);
    SceneManagerAccess::Finish(*keep, false);
}

void Reset() {
    g_active.clear();
    g_pending.reset();
    g_pendingDoc.reset();
}

}  // namespace SceneManager
}  // namespace engine
