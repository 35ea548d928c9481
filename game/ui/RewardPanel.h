// The reward pop-up: shows the head of the reward queue (icon and text) and,
// on confirm, drops it and shows the next until the queue is empty. Knows
// the queue only through its links (the queue lives with the meta screens).
#pragma once
#include <functional>
#include <string>

#include "game/ui/HudBase.h"

struct RewardPanelLinks {
    // The head entry; false when the queue is empty.
    static std::function<bool(std::string& sprite, std::string& text)> Head;
    // Drops the head and reopens the pop-up while entries remain.
    static std::function<void()> ShowNextReward;
    static void Reset();
};

class RewardPanel : public HudBase {
public:
    void InitListener() override;
    void Show() override;
    void OnConfirm();
};
