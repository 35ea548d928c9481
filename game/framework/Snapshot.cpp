/*
 * Builds a JSON picture of the game state from neutral defaults that registered providers then
 * overwrite. AddProvider stores each provider with the sections it claims. Take runs them in
 * registration order over the base fields, either all of them or just those claiming the asked
 * section. That shortcut is right only while providers keep to their claims, which StrayWrites
 * checks.
 */
#include "game/framework/Snapshot.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace {

struct Registered {
    std::vector<std::string> sections;
    Snapshot::Provider provide;
    // Not owned, so the text must live as long as the registration; the default argument is a
    // string literal, which does.
    const char* file;
    int line;

    bool Writes(std::string_view section) const {
        return std::find(sections.begin(), sections.end(), section) != sections.end();
    }
};

std::vector<Registered>& Providers() {
    // Built on first use, so providers can be added during static initialisation.
    static std::vector<Registered> p;
    return p;
}

// The fields every snapshot has before the providers run; `only` limits
// them to one section, empty gives all.
void AddBase(nlohmann::json& s, std::string_view only) {
    auto wanted = [only](std::string_view key) { return only.empty() || only == key; };
    if (wanted("frame")) s["frame"] = engine::Time::frameCount;
    if (wanted("time")) s["time"] = engine::Time::time;
    if (wanted("scene")) s["scene"] = engine::SceneManager::ActiveSceneName();
    if (wanted("panels")) s["panels"] = nlohmann::json::array();
    if (wanted("profile"))
        s["profile"] = {{"gold", 0},
                        {"diamond", 0},
                        {"weapons", nlohmann::json::array()},
                        {"equipped", nlohmann::json::array()},
                        {"talents", nlohmann::json::array()},
                        {"signInDays", 0}};
    if (wanted("run"))
        s["run"] = {{"playing", false},
                    {"level", 0},
                    {"map", 0},
                    {"hp", 0},
                    {"hpMax", 0},
                    {"playerLevel", 0},
                    {"exp", 0},
                    {"kills", 0},
                    {"enemies", 0},
                    {"rage", 0},
                    {"inRage", false},
                    {"ammo", 0},
                    {"picks", nlohmann::json::object()}};
}

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

}  // namespace

void Snapshot::AddProvider(std::initializer_list<std::string_view> sections, Provider provider, const char* file,
                           int line) {
    // The section names are copied into strings, so the caller's views need not outlive the call.
    Providers().push_back({std::vector<std::string>(sections.begin(), sections.end()), std::move(provider), file, line});
}

nlohmann::json Snapshot::Take() {
    nlohmann::json s = nlohmann::json::object();
    AddBase(s, {});
    for (const Registered& p : Providers()) p.provide(s);
    return s;
}

nlohmann::json Snapshot::Take(std::string_view section) {
    // Forwarded because an empty name would give all the base fields but match no provider.
    if (section.empty()) return Take();
    nlohmann::json s = nlohmann::json::object();
    // Only the asked section is present when the providers run, so they cannot count on finding
    // the other base fields.
    AddBase(s, section);
    // In the order they were added, as the whole snapshot runs them: a later
    // provider may overwrite an earlier one's field.
    for (const Registered& p : Providers())
        if (p.Writes(section)) p.provide(s);
    // A provider claiming both "run" and "profile" writes both even when only "run" is asked for,
    // so the one key is lifted out. If nothing wrote it, the result is an empty object.
    nlohmann::json only = nlohmann::json::object();
    if (auto it = s.find(section); it != s.end()) only[std::string(section)] = std::move(*it);
    return only;
}

std::vector<std::string> Snapshot::StrayWrites() {
    std::vector<std::string> stray;
    for (const Registered& p : Providers()) {
        // Each provider gets a fresh object without the base fields, so every key found afterwards
        // is its own. One that claims "run" but also writes "gold" yields one line naming "gold"
        // and the place it was added.
        nlohmann::json s = nlohmann::json::object();
        p.provide(s);
        for (const auto& [key, value] : s.items())
            if (!p.Writes(key))
                stray.push_back(std::string(p.file) + ":" + std::to_string(p.line) +
                                ": wrote \"" + key + "\", named only " + Joined(p.sections));
    }
    return stray;
}
