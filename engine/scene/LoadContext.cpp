#include "engine/scene/LoadContext.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

LoadContext::LoadContext(std::string resourcePath, SceneObject* root)
    : m_resourcePath(std::move(resourcePath)), m_root(root) {}

void LoadContext::ResolveObject(const std::string& path, std::function<void(SceneObject*)> assign) {
    m_pending.push_back({m_self, path, std::move(assign)});
}

void LoadContext::Error(const std::string& message) const {
    Log::Error(m_resourcePath + ": " + (m_self ? "object \"" + m_self->name() + "\": " : "") + message);
}

void LoadContext::RunResolves() {
    for (auto& p : m_pending) {
        SceneObject* target = nullptr;
        if (p.path.empty()) {
            target = m_root;
        } else if (p.path.rfind("./", 0) == 0) {
            target = p.self ? p.self->FindChild(p.path.substr(2)) : nullptr;
        } else {
            target = m_root ? m_root->FindChild(p.path) : nullptr;
        }
        if (!target) {
            m_self = p.self;
            Error("reference \"" + p.path + "\" names no object");
        }
        p.assign(target);
    }
    m_pending.clear();
}

namespace json {

float GetFloat(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
int GetInt(const nlohmann::json& j, const char* key, int fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? int(it->get<double>()) : fallback;
}
bool GetBool(const nlohmann::json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
std::string GetString(const nlohmann::json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
Vec2 GetVec2(const nlohmann::json& j, const char* key, Vec2 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 2) return fallback;
    Vec2 v = fallback;
    for (int i = 0; i < 2; ++i)
        if ((*it)[i].is_number()) v[i] = (*it)[i].get<float>();
    return v;
}
Vec3 GetVec3(const nlohmann::json& j, const char* key, Vec3 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 3) return fallback;
    Vec3 v = fallback;
    for (int i = 0; i < 3; ++i)
        if ((*it)[i].is_number()) v[i] = (*it)[i].get<float>();
    return v;
}
Vec4 GetColor(const nlohmann::json& j, const char* key, Vec4 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        if (s.size() != 7 && s.size() != 9) return fallback;
        if (s[0] != '#') return fallback;
        char* end = nullptr;
        const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
        if (*end) return fallback;
        if (s.size() == 7)
            return Vec4(((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, 1);
        return Vec4(((v >> 24) & 255) / 255.f, ((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f,
                    (v & 255) / 255.f);
    }
    if (!it->is_array() || it->size() < 3) return fallback;
    Vec4 c(1);
    for (size_t i = 0; i < 4 && i < it->size(); ++i)
        if ((*it)[i].is_number()) c[int(i)] = (*it)[i].get<float>();
    return c;
}

}  // namespace json
}  // namespace engine
