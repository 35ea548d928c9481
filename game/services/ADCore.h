// The one rewarded-video contract every feature uses: set m_RewardAct (and
// optionally m_NoRewardAct) on ADCore::Instance, broadcast "ShowRewardAD";
// the payout runs at most once, on the main thread, after a valid reward.
// Lives on a boot-scene object kept across scene loads; owns the request's
// state and the busy overlay while a video is under way. Never pays for a
// video that did not report a valid reward.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"

class ADCore : public engine::Component {
public:
    static ADCore* Instance;

    bool m_HasAD = false;
    bool m_IsADRequst = false;
    std::string m_CurADEvent;
    bool m_HasReward = false;
    int32_t m_InterstitialFre[2] = {3, 6};
    int32_t m_ChosedFre = 0;
    int32_t m_CurGameTimes = 0;
    std::function<void()> m_RewardAct;
    std::function<void()> m_NoRewardAct;
    bool m_IsRewardAd = false;

    // Sets the two steps and asks for a video; does nothing without ads.
    static void RequestReward(std::function<void()> pay, std::function<void()> noPay = nullptr);

    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

    // After the compliance check admits the player. A second call changes
    // nothing (the messages stay subscribed once).
    void Init();
    bool initialised() const { return m_Inited; }

    void ShowReward();
    void DelayCloseAD();
    void CloseAD();
    void HandleRewardAdEnd();
    // The requested video could not be loaded or shown: its end tells the
    // player so, instead of the wait overlay just going away.
    void VideoFailed() { m_VideoFailed = true; }
    // The wait overlay a request opened.
    static void ShowWait();
    static void CloseWait();

private:
    void OnShowInterstitial();
    static void Nothing() {}
    bool m_Inited = false;
    bool m_VideoFailed = false;
};
