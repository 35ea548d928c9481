// What a component sees while it is being built from a template or scene
// file: the object it sits on, the root of the file, reference resolution
// that runs once the whole tree exists, and error reporting that names the
// file and the object.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class LoadContext {
public:
    LoadContext(std::string resourcePath, SceneObject* root);

    const std::string& resourcePath() const { return m_resourcePath; }
    SceneObject* root() const { return m_root; }
    void SetRoot(SceneObject* root) { m_root = root; }
    SceneObject* self() const { return m_self; }
    void SetSelf(SceneObject* self) { m_self = self; }

    // Resolved after the whole tree is built. "" is the root, "a/b" a path
    // below the root, "./a" a path below the object being loaded. Missing
    // targets log one error and assign nullptr.
    void ResolveObject(const std::string& path, std::function<void(SceneObject*)> assign);
    void Error(const std::string& message) const;
    void RunResolves();

private:
    struct Pending {
        SceneObject* self;
        std::string path;
        std::function<void(SceneObject*)> assign;
    };
    std::string m_resourcePath;
    SceneObject* m_root;
    SceneObject* m_self = nullptr;
    std::vector<Pending> m_pending;
};

// Small readers for component properties: absent or mistyped values give the
// fallback so a bad file degrades instead of crashing.
namespace json {
float GetFloat(const nlohmann::json& j, std::string_view key, float fallback = 0);
int GetInt(const nlohmann::json& j, std::string_view key, int fallback = 0);
bool GetBool(const nlohmann::json& j, std::string_view key, bool fallback = false);
std::string GetString(const nlohmann::json& j, std::string_view key, const std::string& fallback = "");
Vec2 GetVec2(const nlohmann::json& j, std::string_view key, Vec2 fallback = Vec2(0));
Vec3 GetVec3(const nlohmann::json& j, std::string_view key, Vec3 fallback = Vec3(0));
// Colours as [r,g,b(,a)] in 0..1 or "#rrggbb(aa)".
Vec4 GetColor(const nlohmann::json& j, std::string_view key, Vec4 fallback = Vec4(1));
}  // namespace json

}  // namespace engine
