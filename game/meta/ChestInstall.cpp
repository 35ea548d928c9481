/*
 * Connects ChestCore and RewardCore to the enemy hooks, the settlement, their two panels and the
 * state snapshot. Enemies call in to drop a chest, the panels fetch what they show through their
 * links, and the chest panel reports its end the same way. The chest lambdas look up
 * ChestCore::Instance on each call and store no reference, so they stay valid after a Reset.
 */
#include "game/meta/ChestInstall.h"

#include <memory>

#include "game/enemies/BossEnemyCore.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/framework/Snapshot.h"
#include "game/meta/ChestCore.h"
#include "game/meta/RewardCore.h"
#include "game/ui/ChestPanel.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/RunEndLinks.h"

namespace {
// Counts requested drops, including those DropChest refuses because a chest is under way.
int32_t s_drops = 0;
}

void InstallChest() {
    HudView::RegisterPanel(HudTag::ChestPanel, [] { return std::make_unique<ChestPanel>(); });
    HudView::RegisterPanel(HudTag::RewardPanel, [] { return std::make_unique<RewardPanel>(); });
    EnemiesHooks::ChestDropChest = [](std::function<void()> onEnd) {
        ++s_drops;
        ChestCore::Instance().DropChest(std::move(onEnd));
    };
    EnemiesHooks::ChestSetDropPos = [](const engine::Vec3& pos) {
        // The death counts as the last boss's when the list holds one boss or none; with two it
        // does not.
        ChestCore::Instance().SetChestDropPos(pos, BossEnemyCore::bosslist.size() <= 1);
    };
    RunEndLinks::StopRewardChest = [] { ChestCore::Instance().StopRewardChest(); };
    ChestPanelLinks::Draw = [] {
        const ChestCore& c = ChestCore::Instance();
        return ChestDraw{c.m_ChestId, c.m_ChestItemId, c.m_ChestItemValue, c.m_RewardItemId, c.m_RewardItemValue};
    };
    ChestPanelLinks::ChestEnd = [] { ChestCore::Instance().GetChestEnd(); };
    RewardPanelLinks::Head = [](std::string& sprite, std::string& text) {
        // Sprite and text are the fronts of two queues, so both must have an entry. This only
        // looks; nothing is removed.
        if (RewardCore::m_RewardDes.empty() || RewardCore::m_SprReward.empty()) return false;
        sprite = RewardCore::m_SprReward.front();
        text = RewardCore::m_RewardDes.front();
        return true;
    };
    RewardPanelLinks::ShowNextReward = &RewardCore::ShowNextReward;
    Snapshot::AddProvider({"run", "rewardQueue"}, [](nlohmann::json& s) {
        // Taking a snapshot creates the singleton if it does not exist yet.
        const ChestCore& c = ChestCore::Instance();
        auto& chest = s["run"]["chest"];
        chest["drops"] = s_drops;
        chest["busy"] = c.Busy();
        chest["grade"] = c.m_ChestId;
        chest["items"] = c.m_ChestItemId;
        chest["rewardTypes"] = c.m_RewardItemId;
        chest["rewardValues"] = c.m_RewardItemValue;
        s["rewardQueue"] = RewardCore::m_RewardDes.size();
    });
}
