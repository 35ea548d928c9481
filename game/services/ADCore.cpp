#include "game/services/ADCore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SafeInt.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/audio/MusicManager.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/framework/TimeUtil.h"
#include "game/meta/NoticeCore.h"
#include "game/profile/UserData.h"
#include "game/services/GConfig.h"
#include "game/services/ZorAD.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

ADCore* ADCore::Instance = nullptr;

namespace {
constexpr int32_t kVideoFailedText = 2754;  // "the video could not be played"
}  // namespace

void ADCore::RequestReward(std::function<void()> pay, std::function<void()> noPay) {
    if (!Instance) {
        engine::Log::Info("no ad service: the video button does nothing");
        return;
    }
    Instance->m_RewardAct = std::move(pay);
    Instance->m_NoRewardAct = std::move(noPay);
    Msger::Broadcast(GMsg::ShowRewardAD);
}

void ADCore::Load(const nlohmann::json& props, engine::LoadContext&) {
    m_HasAD = engine::json::GetBool(props, "m_HasAD", m_HasAD);
}

void ADCore::OnCreate() {
    Instance = this;
    gameObject()->KeepAcrossSceneLoads();
}

void ADCore::OnDestroy() {
    if (m_Inited) {
        Msger::RemoveListener(GMsg::ShowRewardAD, this, &ADCore::ShowReward);
        Msger::RemoveListener(GMsg::CloseAD, this, &ADCore::DelayCloseAD);
        Msger::RemoveListener(GMsg::LoadRewardAD, &ZorAD::LoadRewardStatic);
        Msger::RemoveListener(GMsg::ShowInterstitialAD, this, &ADCore::OnShowInterstitial);
        for (const char* none : {GMsg::LoadInterstitialAD, GMsg::ShowBannerAD, GMsg::HideBannerAD,
                                 GMsg::ShowCustomAD, GMsg::HideCustomAD})
            Msger::RemoveListener(none, &ADCore::Nothing);
    }
    if (Instance == this) Instance = nullptr;
}

void ADCore::Init() {
    if (!m_HasAD || m_Inited) return;
    m_Inited = true;
    if (!engine::Templates::Instantiate(GConfig::path_ad_zor_sdk, gameObject()))
        engine::Log::Error(std::string("the video service template ") + GConfig::path_ad_zor_sdk + " is missing");
    Msger::AddListener(GMsg::ShowRewardAD, this, &ADCore::ShowReward);
    Msger::AddListener(GMsg::CloseAD, this, &ADCore::DelayCloseAD);
    Msger::AddListener(GMsg::LoadRewardAD, &ZorAD::LoadRewardStatic);
    Msger::AddListener(GMsg::ShowInterstitialAD, this, &ADCore::OnShowInterstitial);
    for (const char* none : {GMsg::LoadInterstitialAD, GMsg::ShowBannerAD, GMsg::HideBannerAD, GMsg::ShowCustomAD,
                             GMsg::HideCustomAD})
        Msger::AddListener(none, &ADCore::Nothing);
}

void ADCore::ShowWait() { HudCore::Show(HudTag::WaitPanel, HudOpenType::AddOpen); }

void ADCore::CloseWait() { HudCore::CloseHud(HudTag::WaitPanel); }

void ADCore::ShowReward() {
    // A second tap while a video is under way must not start another one
    // (nor replace the first one's payout).
    if (m_IsADRequst) return;
    engine::Log::Info("展示广告");
    m_IsRewardAd = true;
    m_VideoFailed = false;
    MusicManager::PasueMusic();
    if (ZorAD::Instance) ZorAD::Instance->ShowReward();
    m_HasReward = false;
    m_IsADRequst = true;
    ShowWait();
    if (!ZorAD::Instance) Msger::Broadcast(GMsg::CloseAD);
}

void ADCore::OnShowInterstitial() {
    ShowWait();
    m_IsADRequst = true;
}

void ADCore::DelayCloseAD() {
    engine::ComponentRef<ADCore> self(this);
    TimeUtil::DelayInvoke([self] {
        if (ADCore* a = self.Get()) a->CloseAD();
    }, 0.1f);
}

void ADCore::CloseAD() {
    // Only the first end of a request settles it: a second close (or the
    // return to the foreground after a close) must neither pay again nor
    // run the failure step after a payout.
    const bool active = m_IsADRequst;
    m_IsADRequst = false;
    if (active && m_IsRewardAd) HandleRewardAdEnd();
    CloseWait();
}

void ADCore::OnAppPause(bool paused) {
    if (paused) return;
    // Back in the foreground: only an overlay opened for a video is ours to
    // close; the login gate keeps its own.
    if (m_IsADRequst) CloseAD();
}

void ADCore::HandleRewardAdEnd() {
    MusicManager::ResumeMusic();
    std::function<void()> pay = std::move(m_RewardAct);
    std::function<void()> noPay = std::move(m_NoRewardAct);
    m_RewardAct = nullptr;
    m_NoRewardAct = nullptr;
    if (m_HasReward) {
        m_HasReward = false;
        if (UserData* u = UserData::instance) {
            u->SetAdCount(engine::AddClamped(u->AdCount(), 1));  // a stored count may sit at the limit
            u->SaveData();
        }
        if (pay) pay();
    } else {
        if (m_VideoFailed) NoticeCore::Show(LocalizeCore::Get(kVideoFailedText));
        if (noPay) noPay();
    }
    m_VideoFailed = false;
}
