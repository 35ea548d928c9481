#include "game/framework/Snapshot.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

static std::vector<std::function<void(nlohmann::json&)>>& Providers() {
    static std::vector<std::function<void(nlohmann::json&)>> p;
    return p;
}

void Snapshot::AddProvider(std::function<void(nlohmann::json&)> provider) { Providers().push_back(std::move(provider)); }

nlohmann::json Snapshot::Take() {
    nlohmann::json s = {
        {"frame", engine::Time::frameCount},
        {"time", engine::Time::time},
        {"scene", engine::SceneManager::ActiveSceneName()},
        {"panels", nlohmann::json::array()},
        {"profile",
         {{"gold", 0},
          {"diamond", 0},
          {"weapons", nlohmann::json::array()},
          {"equipped", nlohmann::json::array()},
          {"talents", nlohmann::json::array()},
          {"signInDays", 0}}},
        {"run",
         {{"playing", false},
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
          {"picks", nlohmann::json::object()}}},
    };
    for (auto& p : Providers()) p(s);
    return s;
}
