/*
 * Offers the last picked upgrade a second time. Show stops play, fills the card from
 * RogueManager's last pick and re-arms the single payout; the video callback pays and closes.
 * Close then shuts the draft panel as well and lets play resume, so each way out has to go through
 * it.
 */
#include "game/ui/DoubleRogueItemPanel.h"

#include <cstdlib>

#include "engine/ui/Button.h"
#include "game/audio/GameSound.h"
#include "game/combat/PlayerCtrl.h"
#include "game/rules/RogueManager.h"
#include "game/rules/RogueText.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudTag.h"
#include "game/ui/MainPanel.h"

int32_t DoubleRogueItemPanel::m_OpenCount = 0;

void DoubleRogueItemPanel::BindElement() {
    m_RogueName = Find<engine::Text>("RogueName");
    m_RogueDescribe = Find<engine::Text>("RogueDescribe");
    m_RogueIcon = Find<engine::Image>("RogueIcon");
    m_Toggle = Find<engine::Toggle>("tglWatchAD");
    if (engine::SceneObject* b = Find("btnWatchAD")) m_WatchBtn = b->ref();
}

void DoubleRogueItemPanel::InitListener() {
    if (auto* b = Find<engine::Button>("btnWatchAD")) b->onClick.AddListener([this] { OnWatchAD(); });
    if (auto* b = Find<engine::Button>("btnContinue")) b->onClick.AddListener([this] { OnContinue(); });
    if (auto* b = Find<engine::Button>("btnClose"))
        b->onClick.AddListener([this] {
            GameSound::SystemButton();
            HudCore::CloseHud(name);
        });
}

bool DoubleRogueItemPanel::ToggleOn() const {
    const engine::Toggle* t = m_Toggle.Get();
    return t && t->isOn();
}

void DoubleRogueItemPanel::Show() {
    HudLinks::SetGamePlay(false);
    HudBase::Show();
    m_Paid = false;
    if (engine::Toggle* t = m_Toggle.Get()) {
        if (PlayerCtrl::isChosen == 0) {
            t->SetIsOn(false, false);
        } else {
            // The count is static, so it runs on across panel instances. With isChosen at 3 or -3
            // the toggle is switched on at opens 3, 6, 9 and so on; the branch above keeps a zero
            // away from the modulo.
            m_OpenCount += 1;
            if (m_OpenCount % std::abs(PlayerCtrl::isChosen) == 0) t->SetIsOn(true, false);
        }
        // Hidden from the player, yet its state still counts: OnContinue reads it through ToggleOn
        // and, when it is on, asks for the video instead of closing.
        t->gameObject()->SetActive(false);
    }
    if (engine::SceneObject* v = Find("imgVideoIcon")) v->SetActive(false);
    const RougueLike* row = RogueManager::m_LastRougueItem;
    if (!row) return;
    if (auto* t = m_RogueName.Get()) t->SetText(LocalizeCore::Get(row->LanguageID1));
    if (auto* t = m_RogueDescribe.Get()) t->SetText(RogueText::FillAmount(LocalizeCore::Get(row->LanguageID2), row->Quantity));
    if (auto* i = m_RogueIcon.Get()) i->SetSprite(row->IconID);
    // At its cap the pick cannot be doubled; the offer would take a video for nothing.
    if (auto* w = m_WatchBtn.Get()) w->SetActive(RogueManager::CanRaise(*row));
}

void DoubleRogueItemPanel::OnWatchAD() {
    GameSound::SystemButton();
    RequestRewardAd([this] {
        const RougueLike* row = RogueManager::m_LastRougueItem;
        // One payout per offer, and never past the cap.
        if (row && !m_Paid && isShow) {
            // Set before the upgrade is taken, so a second callback in the same opening pays
            // nothing and merely closes the panel.
            m_Paid = true;
            RogueManager::TakeRogue(*row);
        }
        HudCore::CloseHud(name);
    });
}

void DoubleRogueItemPanel::OnContinue() {
    if (ToggleOn()) {
        OnWatchAD();
        return;
    }
    GameSound::SystemButton();
    HudCore::CloseHud(name);
}

void DoubleRogueItemPanel::Close() {
    // Read before the base Close, so the test below sees the state at entry. Closing a panel that
    // was not up must neither close the draft nor restart play.
    const bool wasShown = isShow;
    HudBase::Close();
    if (!wasShown) return;
    HudCore::CloseHud(HudTag::RoguelikePanel);
    // While the rage hint is up, play stays stopped here.
    if (!MainPanel::RageHintShown()) HudLinks::SetGamePlay(true);
}
