/*
 * Keeps sprite names and texts in two parallel vectors that act as one queue with the displayed
 * entry at index 0. Each function changes both vectors together, so equal indexes stay one entry.
 * ShowNextReward drops the confirmed head first and opens the panel only for what remains.
 */
#include "game/meta/RewardCore.h"

#include "game/ui/HudCore.h"
#include "game/ui/HudOpenType.h"
#include "game/ui/HudTag.h"

std::vector<std::string> RewardCore::m_SprReward;
std::vector<std::string> RewardCore::m_RewardDes;

void RewardCore::RewardEnQueue(const std::string& sprite, const std::string& text) {
    m_SprReward.push_back(sprite);
    m_RewardDes.push_back(text);
}

void RewardCore::InsertQueueHead(const std::string& sprite, const std::string& text) {
    m_SprReward.insert(m_SprReward.begin(), sprite);
    m_RewardDes.insert(m_RewardDes.begin(), text);
}

void RewardCore::RemoveDeQueue() {
    // Erasing begin() of an empty vector is undefined, so an empty queue returns here.
    if (m_SprReward.empty() || m_RewardDes.empty()) return;
    m_SprReward.erase(m_SprReward.begin());
    m_RewardDes.erase(m_RewardDes.begin());
}

void RewardCore::ShowNextReward() {
    RemoveDeQueue();
    if (!Empty()) HudCore::Show(HudTag::RewardPanel, HudOpenType::AddOpen);
}

void RewardCore::Clear() {
    m_SprReward.clear();
    m_RewardDes.clear();
}
