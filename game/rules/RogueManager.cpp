/*
 * Keeps the run's picks and passes each new level on to the player's stats. TakeRogue is the whole
 * path: AddRogueLevel raises the level or refuses at the cap, then OnClickRogue gives the row and
 * its new level to UserData. Without a profile the level still counts, but no stats change.
 */
#include "game/rules/RogueManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

std::vector<int32_t> RogueManager::m_RogueIdList;
std::vector<int32_t> RogueManager::m_RogueLevelList;
bool RogueManager::m_IsShow = false;
const RougueLike* RogueManager::m_LastRougueItem = nullptr;

namespace {
constexpr int32_t kSpeedReloadId = 5;
constexpr int32_t kCountReloadId = 6;

int IndexOf(int32_t id) {
    for (size_t i = 0; i < RogueManager::m_RogueIdList.size(); ++i)
        if (RogueManager::m_RogueIdList[i] == id) return int(i);
    return -1;
}
}  // namespace

int32_t RogueManager::GetRogueCount(int32_t id) {
    const int i = IndexOf(id);
    if (i < 0 || size_t(i) >= m_RogueLevelList.size()) return 0;
    return m_RogueLevelList[size_t(i)];
}

bool RogueManager::CanRaise(const RougueLike& row) {
    // A LimitTime of zero or less means no cap; with 3, a pick can rise from levels 0, 1 and 2.
    return row.LimitTime <= 0 || GetRogueCount(row.Id) < row.LimitTime;
}

bool RogueManager::AddRogueLevel(const RougueLike& row) {
    if (!CanRaise(row)) return false;
    const int i = IndexOf(row.Id);
    if (i < 0) {
        // Both lists must grow together: the other branch uses the id's position as an index into
        // the levels.
        m_RogueIdList.push_back(row.Id);
        m_RogueLevelList.push_back(1);
    } else {
        m_RogueLevelList[size_t(i)] += 1;
    }
    return true;
}

void RogueManager::OnClickRogue(const RougueLike& row) {
    // Only the address is kept, so the row must outlive its use here.
    m_LastRougueItem = &row;
    UserData* u = UserData::instance;
    if (!u) {
        engine::Log::Warning("roguelike pick " + std::to_string(row.Id) + " taken without a profile");
        Msger::Broadcast(GMsg::Refreshpinfo);
        return;
    }
    // ApplyRogue broadcasts and recomputes itself; a kind it does not know
    // still refreshes the HUD like every other pick.
    if (!u->ApplyRogue(row, GetRogueCount(row.Id))) {
        Msger::Broadcast(GMsg::Refreshpinfo);
        u->SetBaseAtkAndAddAtk();
        u->SetAtkSpeed();
    }
}

bool RogueManager::TakeRogue(const RougueLike& row) {
    if (!AddRogueLevel(row)) return false;
    OnClickRogue(row);
    return true;
}

void RogueManager::ClearRogue() {
    m_RogueIdList.clear();
    m_RogueLevelList.clear();
    m_LastRougueItem = nullptr;
}

// More than a query: true means the bonus was just started, so each successful call starts it
// again.
bool RogueManager::IsHaveSpeedReload() {
    if (GetRogueCount(kSpeedReloadId) <= 0 || !UserData::instance) return false;
    UserData::instance->StartReloadBonus(true, false);
    return true;
}

bool RogueManager::IsHaveCountReload() {
    if (GetRogueCount(kCountReloadId) <= 0 || !UserData::instance) return false;
    UserData::instance->StartReloadBonus(false, true);
    return true;
}
