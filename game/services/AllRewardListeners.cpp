/*
 * Builds the callback sets handed to the video network. Load results go to ZorAD, while a playing
 * video marks its reward on ADCore and ends through the CloseAD message. Each callback looks up
 * the service instance when it runs, so a set can be made before the service exists, and a report
 * arriving while there is none is dropped.
 */
#include "game/services/AllRewardListeners.h"

#include "engine/core/Log.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/services/ADCore.h"
#include "game/services/ZorAD.h"

bool AllRewardListeners::callbackOnMainThread = true;

engine::VideoAdLoadListener AllRewardListeners::RewardVideoAdListener::Make() {
    engine::VideoAdLoadListener l;
    l.onError = [](int code, const std::string& message) {
        if (ZorAD::Instance) ZorAD::Instance->OnLoadError(code, message);
    };
    l.onLoaded = [](std::shared_ptr<engine::VideoAd> ad, const std::map<std::string, std::string>& info) {
        auto at = [&](const char* k) {
            auto it = info.find(k);
            // A key the network left out is logged as "-" rather than failing the load.
            return it == info.end() ? std::string("-") : it->second;
        };
        engine::Log::Info("OnRewardVideoAdLoad expireTimestamp=" + at("expireTimestamp") +
                          " materialMetaIsFromPreload=" + at("materialMetaIsFromPreload"));
        if (ZorAD::Instance) ZorAD::Instance->OnLoaded(std::move(ad));
    };
    l.onCached = [](std::shared_ptr<engine::VideoAd> ad) {
        if (ZorAD::Instance) ZorAD::Instance->OnCached(std::move(ad));
    };
    return l;
}

engine::VideoAdPlayListener AllRewardListeners::RewardAdInteractionListener::Make() {
    engine::VideoAdPlayListener l;
    l.onShown = [] { engine::Log::Info("rewarded video shown"); };
    l.onBarClick = [] { engine::Log::Info("rewarded video bar clicked"); };
    l.onSkipped = [] { engine::Log::Info("rewarded video skipped"); };
    l.onComplete = [] { engine::Log::Info("rewarded video completed"); };
    l.onReward = [](bool valid, int type, const std::string&) {
        engine::Log::Info(std::string("rewarded video reward ") + (valid ? "valid" : "not valid") + " type " +
                          std::to_string(type));
        // Only marks the result; nothing is paid here. ADCore reads the mark when the request is
        // settled, and the latest report wins.
        if (ADCore::Instance) ADCore::Instance->m_HasReward = valid;
    };
    l.onClose = [] {
        // ADCore answers this message after a 0.1 second delay, so a reward reported just after
        // the close still counts.
        Msger::Broadcast(GMsg::CloseAD);
        if (ZorAD::Instance) ZorAD::Instance->OnVideoClosed();
    };
    l.onError = [] {
        engine::Log::Warning("rewarded video error");
        // A failed video ends through the same message as a finished one. Without it the wait
        // overlay and the pending request would stay until the app next returned to the
        // foreground.
        Msger::Broadcast(GMsg::CloseAD);
    };
    return l;
}

// Leaves m_HasReward and CloseAD alone, so a second viewing cannot pay or settle the request
// again.
engine::VideoAdPlayListener AllRewardListeners::RewardAgainAdInteractionListener::Make() {
    engine::VideoAdPlayListener l;
    l.onShown = [] { engine::Log::Info("watch-again video shown"); };
    l.onClose = [] { engine::Log::Info("watch-again video closed"); };
    l.onReward = [](bool valid, int, const std::string&) {
        engine::Log::Info(std::string("watch-again reward ") + (valid ? "valid" : "not valid"));
    };
    return l;
}

std::function<void(const std::string&)> AllRewardListeners::AppDownloadListener::Make() {
    return [](const std::string& state) { engine::Log::Info("advertised app download: " + state); };
}
