// The bridge to the rewarded-video network, inside the "sdkPrefab/Zor_AD"
// template: initialises the network, describes the placement, keeps one
// video loaded and shows it on request. Owns the current video and the
// stand-in video screen under it; pays nothing itself (ADCore does).
#pragma once
#include <memory>
#include <thread>

#include "engine/kits/VideoAdKit.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class ZorAD : public engine::Component {
public:
    static ZorAD* Instance;

    bool m_IsLoaded = false;
    bool m_IsLoadingAd = false;
    bool m_CanShow = false;
    bool m_LoaderMade = false;
    std::shared_ptr<engine::VideoAd> m_RewardAd;
    engine::VideoAdSlot m_AdSlot;
    std::thread::id m_MainThread;

    void OnCreate() override;
    void OnDestroy() override;

    void LoadReward();
    static void LoadRewardStatic();
    void ShowReward();

    // Load results, from RewardVideoAdListener.
    void OnLoaded(std::shared_ptr<engine::VideoAd> ad);
    void OnCached(std::shared_ptr<engine::VideoAd> ad);
    void OnLoadError(int code, const std::string& message);
    // The video's close, from RewardAdInteractionListener.
    void OnVideoClosed();

private:
    void GetLoader();
    void PlayCurrent();
    engine::Tween m_FirstLoad;
};
