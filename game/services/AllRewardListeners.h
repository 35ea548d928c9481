// The listeners the video network reports to: load results, the video's
// life, the watch-again phase and app downloads (the last two only log).
// Each turns the network's callbacks into calls on ZorAD / ADCore; they hold
// no state of their own. All callbacks arrive on the main thread.
#pragma once
#include "engine/kits/VideoAdKit.h"

struct AllRewardListeners {
    static bool callbackOnMainThread;

    struct RewardVideoAdListener {
        static engine::VideoAdLoadListener Make();
    };
    struct RewardAdInteractionListener {
        static engine::VideoAdPlayListener Make();
    };
    struct RewardAgainAdInteractionListener {
        static engine::VideoAdPlayListener Make();
    };
    struct AppDownloadListener {
        static std::function<void(const std::string&)> Make();
    };
};
