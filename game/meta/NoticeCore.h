// The game's one message box: what the next "NoticePanel" shows (a text with
// one or two buttons and their actions, or a reward notice) and the call that
// opens it. Header-only, so panels that sit below the menu code can use it;
// it owns only the last call's values and never builds the panel itself.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

struct NoticeCore {
    using Action = std::function<void()>;

    static inline Action actLeft;
    static inline Action actRight;
    static inline std::string showinfo;
    static inline bool hasReward = false;
    // Whether the second button ("btnright") is shown.
    static inline bool hasLeftBtn = false;
    static inline std::string title;
    // Sprite names of the reward icons, and the value under each.
    static inline std::vector<std::string> rewardSpr;
    static inline std::vector<int32_t> rewardValue;

    // A plain notice. The title and reward lists keep the last reward
    // notice's values; a plain notice never shows them.
    static void Show(std::string info, Action aleft = {}, Action aright = {}, bool withRight = false) {
        showinfo = std::move(info);
        actLeft = std::move(aleft);
        actRight = std::move(aright);
        hasReward = false;
        hasLeftBtn = withRight;
        HudCore::Show(HudTag::NoticePanel, HudOpenType::AddOpen);
    }

    static void Show(std::string tit, std::string info, std::vector<std::string> rss, std::vector<int32_t> rvs,
                     Action aleft, Action aright, bool withRight) {
        title = std::move(tit);
        rewardSpr = std::move(rss);
        rewardValue = std::move(rvs);
        showinfo = std::move(info);
        actLeft = std::move(aleft);
        actRight = std::move(aright);
        hasReward = true;
        hasLeftBtn = withRight;
        HudCore::Show(HudTag::NoticePanel, HudOpenType::AddOpen);
    }

    // Forgets everything (tests).
    static void Reset() {
        actLeft = actRight = nullptr;
        showinfo.clear();
        title.clear();
        rewardSpr.clear();
        rewardValue.clear();
        hasReward = hasLeftBtn = false;
    }
};
