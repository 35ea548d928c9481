/*
 * Keeps one rewarded video in hand and matches it with requests to play. m_IsLoadingAd marks a
 * load under way, m_IsLoaded a video ready to play, and m_CanShow a request still waiting for one.
 * ShowReward plays at once or leaves the request pending; OnLoaded stores the video, OnCached
 * makes it playable and serves the request, and OnLoadError ends it. Closing a video starts the
 * next load.
 */
#include "game/services/ZorAD.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/framework/TimeUtil.h"
#include "game/services/ADCore.h"
#include "game/services/AllRewardListeners.h"
#include "game/services/GConfig.h"

ZorAD* ZorAD::Instance = nullptr;

namespace {
constexpr const char* kVideoScreen = "prefab/AdVideoScreen";
}

void ZorAD::OnCreate() {
    Instance = this;
    // The wait display is closed in the init callback for success and failure alike.
    ADCore::ShowWait();
    m_MainThread = std::this_thread::get_id();
    engine::VideoAdKit::Init(GConfig::qvrt_brisko_zor_codeId, [](bool ok, const std::string& message) {
        engine::Log::Info(std::string("video network init ") + (ok ? "ok: " : "failed: ") + message);
        ADCore::CloseWait();
    });
    m_AdSlot.codeId = GConfig::qvrt_brisko_zor_codeId;
    m_AdSlot.deepLink = true;
    m_AdSlot.imageWidth = 500;
    m_AdSlot.imageHeight = 500;
    m_AdSlot.userId.clear();
    m_AdSlot.mediaExtra = "media_extra";
    m_AdSlot.horizontal = true;
    if (!engine::Templates::Instantiate(kVideoScreen, gameObject()))
        engine::Log::Warning(std::string("no video screen template ") + kVideoScreen + "; videos play unseen");
    // The delayed call holds a reference it can test, not a bare this, because the component may
    // be gone a second later.
    engine::ComponentRef<ZorAD> self(this);
    // A video asked for in the first second has started its own load; a
    // second load here would drop it mid-play.
    m_FirstLoad = TimeUtil::DelayInvoke([self] {
        if (ZorAD* z = self.Get(); z && !z->m_IsLoadingAd && !z->m_RewardAd) z->LoadReward();
    }, 1.0f);
}

void ZorAD::OnDestroy() {
    // Stops the delayed first load, then gives up the video before the component goes.
    m_FirstLoad.Kill();
    if (m_RewardAd) m_RewardAd->Dispose();
    m_RewardAd.reset();
    if (Instance == this) Instance = nullptr;
}

void ZorAD::GetLoader() {
    // A real network asks for its permissions on every access to the loader.
    if (!m_LoaderMade) engine::Log::Info("video loader created");
    m_LoaderMade = true;
}

void ZorAD::LoadRewardStatic() {
    if (Instance) Instance->LoadReward();
}

void ZorAD::LoadReward() {
    // Also drops a pending request, so a caller that wants the new video shown must set m_CanShow
    // after this call, as ShowReward does.
    m_CanShow = false;
    m_IsLoaded = false;
    m_IsLoadingAd = true;
    if (m_RewardAd) m_RewardAd->Dispose();
    m_RewardAd.reset();
    GetLoader();
    engine::VideoAdKit::Load(m_AdSlot, AllRewardListeners::RewardVideoAdListener::Make());
}

void ZorAD::OnLoaded(std::shared_ptr<engine::VideoAd> ad) {
    if (!ad) return;
    // The listeners are attached before the video is stored. It is not playable yet: m_IsLoaded
    // waits for OnCached.
    ad->SetPlayListener(AllRewardListeners::RewardAdInteractionListener::Make());
    ad->SetAgainListener(AllRewardListeners::RewardAgainAdInteractionListener::Make());
    ad->SetDownloadListener(AllRewardListeners::AppDownloadListener::Make());
    m_RewardAd = std::move(ad);
}

void ZorAD::OnCached(std::shared_ptr<engine::VideoAd> ad) {
    if (ad != m_RewardAd) return;  // a video we already dropped
    m_IsLoadingAd = false;
    m_IsLoaded = true;
    if (m_CanShow) {
        // Cleared before playing, so one request plays one video.
        m_CanShow = false;
        PlayCurrent();
    }
}

void ZorAD::OnLoadError(int code, const std::string& message) {
    m_IsLoadingAd = false;
    m_IsLoaded = false;
    // Only a waiting request is told of the failure; a load made in advance fails with just the
    // log line.
    if (m_CanShow) {
        m_CanShow = false;
        if (ADCore::Instance) ADCore::Instance->VideoFailed();
        Msger::Broadcast(GMsg::CloseAD);
    }
    engine::Log::Warning("OnRewardError: " + message + " (" + std::to_string(code) + ")");
}

void ZorAD::PlayCurrent() {
    // The video counts as used from here on, even if Show refuses it, so it is not offered twice.
    // A refusal is reported like a failed load.
    m_IsLoaded = false;
    if (!m_RewardAd || !m_RewardAd->Show()) {
        engine::Log::Warning("the loaded video could not be shown");
        if (ADCore::Instance) ADCore::Instance->VideoFailed();
        Msger::Broadcast(GMsg::CloseAD);
    }
}

void ZorAD::ShowReward() {
    // Three cases: a ready video plays now; a load under way keeps the flag, and OnCached plays
    // when it arrives; otherwise a load starts, and the flag is set again because LoadReward
    // clears it.
    m_CanShow = true;
    if (m_IsLoaded && m_RewardAd) {
        m_CanShow = false;
        PlayCurrent();
    } else if (!m_IsLoadingAd) {
        LoadReward();
        m_CanShow = true;
    }
}

void ZorAD::OnVideoClosed() {
    // A shown video is not reused; the next one is loaded at once to be ready for the next
    // request.
    if (m_RewardAd) m_RewardAd->Dispose();
    m_RewardAd.reset();
    LoadReward();
}
