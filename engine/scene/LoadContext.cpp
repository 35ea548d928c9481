/*
 * Collects references between objects while a tree is being built and resolves them in one pass
 * afterwards, and reads typed values out of component JSON. A component queues a path with a
 * callback; RunResolves looks up each path from the root or from the object that asked, then hands
 * over the result. The readers share one key lookup and return the fallback when a key is absent
 * or its value has an unusable type.
 */
#include "engine/scene/LoadContext.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

LoadContext::LoadContext(std::string resourcePath, SceneObject* root)
    : m_resourcePath(std::move(resourcePath)), m_root(root) {}

void LoadContext::ResolveObject(const std::string& path, std::function<void(SceneObject*)> assign) {
    // The current object is stored with the request, because m_self will have moved on by the time
    // "./" paths are resolved.
    m_pending.push_back({m_self, path, std::move(assign)});
}

void LoadContext::Error(const std::string& message) const {
    Log::Error(m_resourcePath + ": " + (m_self ? "object \"" + m_self->name() + "\": " : "") + message);
}

void LoadContext::RunResolves() {
    // Callbacks run inside this loop, so they must not queue another reference: growing m_pending
    // would invalidate the iteration.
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
            // Error names whatever m_self points to, so it is set to the object that made the
            // request.
            m_self = p.self;
            Error("reference \"" + p.path + "\" names no object");
        }
        // Called for a failed lookup too, with null, so each callback must accept null.
        p.assign(target);
    }
    m_pending.clear();
}

namespace json {
namespace {

// A property name to look up in an object's keys. The keys are kept in
// byte order; comparing here, with the name's length taken once, saves a
// length count and a library call for every key the search passes.
struct Name {
    // A type of its own, so that the map's search picks the comparisons below instead of the
    // standard ones for strings.
    std::string_view text;
};
// Must give the same order as std::string, or the search would miss keys. Bytes therefore compare
// as unsigned, and a prefix sorts first: "ab" against "abc" gives -1.
int CompareBytes(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
[[maybe_unused]] bool operator<(const std::string& key, Name name) { return CompareBytes(key, name.text) < 0; }
[[maybe_unused]] bool operator<(Name name, const std::string& key) { return CompareBytes(name.text, key) < 0; }

// The value under `key`, or null (also when `j` is not an object).
const nlohmann::json* Find(const nlohmann::json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    const auto& object = j.get_ref<const nlohmann::json::object_t&>();
    auto it = object.find(Name{key});
    return it == object.end() ? nullptr : &it->second;
}

}  // namespace

float GetFloat(const nlohmann::json& j, std::string_view key, float fallback) {
    const nlohmann::json* it = Find(j, key);
    return it && it->is_number() ? it->get<float>() : fallback;
}
int GetInt(const nlohmann::json& j, std::string_view key, int fallback) {
    const nlohmann::json* it = Find(j, key);
    // Read as a double and cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
    return it && it->is_number() ? int(it->get<double>()) : fallback;
}
bool GetBool(const nlohmann::json& j, std::string_view key, bool fallback) {
    const nlohmann::json* it = Find(j, key);
    return it && it->is_boolean() ? it->get<bool>() : fallback;
}
std::string GetString(const nlohmann::json& j, std::string_view key, const std::string& fallback) {
    const nlohmann::json* it = Find(j, key);
    return it && it->is_string() ? it->get<std::string>() : fallback;
}
Vec2 GetVec2(const nlohmann::json& j, std::string_view key, Vec2 fallback) {
    const nlohmann::json* it = Find(j, key);
    if (!it || !it->is_array() || it->size() < 2) return fallback;
    // Entries that are not numbers keep the fallback's coordinate: [null, 5] with fallback (1, 2)
    // gives (1, 5).
    Vec2 v = fallback;
    for (int i = 0; i < 2; ++i)
        if ((*it)[i].is_number()) v[i] = (*it)[i].get<float>();
    return v;
}
Vec3 GetVec3(const nlohmann::json& j, std::string_view key, Vec3 fallback) {
    const nlohmann::json* it = Find(j, key);
    if (!it || !it->is_array() || it->size() < 3) return fallback;
    Vec3 v = fallback;
    for (int i = 0; i < 3; ++i)
        if ((*it)[i].is_number()) v[i] = (*it)[i].get<float>();
    return v;
}
Vec4 GetColor(const nlohmann::json& j, std::string_view key, Vec4 fallback) {
    const nlohmann::json* it = Find(j, key);
    if (!it) return fallback;
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        // Seven characters are "#" and six digits, nine add two for alpha.
        if (s.size() != 7 && s.size() != 9) return fallback;
        if (s[0] != '#') return fallback;
        char* end = nullptr;
        const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
        // Parsing stopped before the end, so some character was not a hex digit.
        if (*end) return fallback;
        // "#ff8000" parses to 0xff8000, giving red 255/255 = 1, green 128/255 = about 0.5, blue 0
        // and alpha 1.
        if (s.size() == 7)
            return Vec4(((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, 1);
        return Vec4(((v >> 24) & 255) / 255.f, ((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f,
                    (v & 255) / 255.f);
    }
    if (!it->is_array() || it->size() < 3) return fallback;
    // Once the array is accepted, gaps are filled with 1 and not from the fallback, so [0.5, 0.2,
    // 0.1] comes out opaque.
    Vec4 c(1);
    for (size_t i = 0; i < 4 && i < it->size(); ++i)
        if ((*it)[i].is_number()) c[int(i)] = (*it)[i].get<float>();
    return c;
}

}  // namespace json
}  // namespace engine
