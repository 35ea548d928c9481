#include "game/rules/RulesInstall.h"

#include <string>

#include "game/framework/Snapshot.h"
#include "game/rules/RogueManager.h"

void InstallRules() {
    Snapshot::AddProvider([](nlohmann::json& j) {
        nlohmann::json picks = nlohmann::json::object();
        for (size_t i = 0; i < RogueManager::m_RogueIdList.size() && i < RogueManager::m_RogueLevelList.size(); ++i)
            picks[std::to_string(RogueManager::m_RogueIdList[i])] = RogueManager::m_RogueLevelList[i];
        j["run"]["picks"] = picks;
    });
}
