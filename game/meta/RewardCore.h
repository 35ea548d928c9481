// The reward queue: everything granted outside a run (sign-in, gift codes,
// video offers) queues an icon and a text here, and the "RewardPanel" pop-up
// shows the head entry until the queue is empty. Static, process-long;
// entries leave only when the player confirms them. It pays nothing itself.
#pragma once
#include <string>
#include <vector>

struct RewardCore {
    // Sprite names and texts, always of equal length; index 0 is on screen.
    static std::vector<std::string> m_SprReward;
    static std::vector<std::string> m_RewardDes;

    // Appends an entry; the caller then opens "RewardPanel" with AddOpen.
    static void RewardEnQueue(const std::string& sprite, const std::string& text);
    static void InsertQueueHead(const std::string& sprite, const std::string& text);
    // Drops the head when there is one.
    static void RemoveDeQueue();
    // Drops the head and, while entries remain, opens "RewardPanel" again.
    static void ShowNextReward();
    static bool Empty() { return m_RewardDes.empty(); }

    static void Clear();
};
