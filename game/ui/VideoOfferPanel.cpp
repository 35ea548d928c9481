/*
 * Runs an offer from opening to payout: showing it pauses the run, clears m_Paid and sets the
 * toggle, and the buttons then either close the panel or ask for a reward video. The hidden toggle
 * decides what the continue button does, since OnClickContinue takes the video path when it is on.
 * A finished video pays first and closes the panel after.
 */
#include "game/ui/VideoOfferPanel.h"

#include <cstdlib>

#include "engine/ui/Button.h"
#include "game/audio/GameSound.h"
#include "game/combat/PlayerCtrl.h"
#include "game/ui/HudCore.h"
#include "game/ui/RunEndLinks.h"


void VideoOfferPanel::BindElement() {
    if (auto* t = Find<engine::Toggle>("tglWatchAD")) m_TglWatchAD = engine::ComponentRef<engine::Toggle>(t);
    auto keep = [this](const char* n, engine::ObjectRef& out) {
        if (engine::SceneObject* o = Find(n)) out = o->ref();
    };
    keep("btnClose", m_BtnClose);
    keep("btnContinue", m_BtnContinue);
    keep("btnWatchAD", m_BtnWatchAD);
    keep("txtWatchADTip", m_TxtWatchADTip);
    keep("imgVideoIcon", m_ImgVideoIcon);
}

void VideoOfferPanel::InitListener() {
    if (auto* b = Find<engine::Button>("btnClose")) b->onClick.AddListener([this] { OnClickClose(); });
    if (auto* b = Find<engine::Button>("btnContinue")) b->onClick.AddListener([this] { OnClickContinue(); });
    if (auto* b = Find<engine::Button>("btnWatchAD")) b->onClick.AddListener([this] { OnClickWatchAD(); });
}

bool VideoOfferPanel::ToggleOn() const {
    const engine::Toggle* t = m_TglWatchAD.Get();
    return t && t->isOn();
}

void VideoOfferPanel::Show() {
    RunPause::Pause();
    HudBase::Show();
    m_Paid = false;
    // With isChosen 3 or -3 the toggle is switched on at the 3rd, 6th and 9th counted opening.
    // Zero is handled apart because it would be a division by zero, and such openings are not
    // counted.
    if (engine::Toggle* t = m_TglWatchAD.Get()) {
        if (PlayerCtrl::isChosen == 0) {
            t->SetIsOn(false, false);
        } else {
            m_OpenCount += 1;
            if (m_OpenCount % std::abs(PlayerCtrl::isChosen) == 0) t->SetIsOn(true, false);
        }
        t->gameObject()->SetActive(false);
    }
    if (engine::SceneObject* v = m_ImgVideoIcon.Get()) v->SetActive(false);
}

void VideoOfferPanel::Close() {
    // Read before the base class closes the panel, so that a second Close neither resumes the run
    // nor calls AfterClose again.
    const bool wasShown = isShow;
    HudBase::Close();
    if (!wasShown) return;
    RunPause::ResumeAfter(name);
    AfterClose();
}

void VideoOfferPanel::OnClickClose() {
    GameSound::SystemButton();
    HudCore::CloseHud(name);
}

void VideoOfferPanel::OnClickContinue() {
    if (ToggleOn()) {
        OnClickWatchAD();
        return;
    }
    GameSound::SystemButton();
    HudCore::CloseHud(name);
}

void VideoOfferPanel::OnClickWatchAD() {
    GameSound::SystemButton();
    WatchAD();
}

void VideoOfferPanel::WatchAD() { WatchADFor([this] { Pay(); }); }

void VideoOfferPanel::WatchADFor(std::function<void()> pay) {
    RunEndLinks::ShowRewardAd(
        [this, pay = std::move(pay)] {
            // One payout per opening, and never for an offer already gone.
            if (m_Paid || !isShow) return;
            // Set before paying, so a repeated callback during pay() finds the offer already paid.
            m_Paid = true;
            if (pay) pay();
            HudCore::CloseHud(name);
        },
        nullptr);
}
