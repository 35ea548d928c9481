/*
 * Offers a revival for a rewarded video. Accepting requests the video and leaves the panel up
 * until Revive runs as its payout; declining opens DeadPanel instead. The remaining count is read
 * and written through RunEndLinks, and both ways out ask RunPause to resume before the panel
 * closes.
 */
#include "game/ui/RevivalPanel.h"

#include "engine/ui/Button.h"
#include "game/audio/GameSound.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/ElementRefs.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/RunEndLinks.h"

using ElementRefs::ComponentRefOf;

void RevivalPanel::BindElement() {
    m_GetBtnText = ComponentRefOf(Find<engine::Text>("getbtnText"));
    m_CloseBtn2Text = ComponentRefOf(Find<engine::Text>("closebtn2Text"));
    m_DescribeText = ComponentRefOf(Find<engine::Text>("describe"));
    m_TxtRevivalTimes = ComponentRefOf(Find<engine::Text>("txtRevivalTimes"));
    if (engine::SceneObject* o = Find("getbtn")) m_GetBtn = o->ref();
    if (engine::SceneObject* o = Find("closebtn")) m_CloseBtn = o->ref();
    if (engine::SceneObject* o = Find("closebtn2")) m_CloseBtn2 = o->ref();
    AddLangue();
    if (auto* b = Find<engine::Button>("getbtn")) b->onClick.AddListener([this] { OnClickGet(); });
    for (const char* n : {"closebtn", "closebtn2"})
        if (auto* b = Find<engine::Button>(n)) b->onClick.AddListener([this] { OnCloseRevivalPanel(); });
}

void RevivalPanel::AddLangue() {
    if (auto* t = m_GetBtnText.Get()) LanguageText::Create(t, 6);
    if (auto* t = m_CloseBtn2Text.Get()) LanguageText::Create(t, 7);
    // Bound to 225 first, then to 226 straight away, as the offer reads.
    if (auto* t = m_DescribeText.Get()) LanguageText::Create(t, 226);
}

void RevivalPanel::RefreshTips() {
    if (auto* t = m_TxtRevivalTimes.Get())
        t->SetText(LocalizeCore::Get(406) + "(" + std::to_string(RunEndLinks::CurRevivalTimes()) + "/" +
                   std::to_string(RunEndLinks::DefaultRevivalTimes()) + ")");
}

void RevivalPanel::Show() {
    HudBase::Show();
    // Each showing is a new offer, so the paid mark is cleared here and nowhere else.
    m_Paid = false;
    RefreshTips();
}

void RevivalPanel::Close() { HudBase::Close(); }

void RevivalPanel::OnClickGet() {
    GameSound::SystemButton();
    // There is no step for a missing reward: the panel just stays open, and the player can try
    // again or decline.
    RunEndLinks::ShowRewardAd([this] { Revive(); }, nullptr);
}

void RevivalPanel::Revive() {
    // One revival per offer, and only while the offer is up.
    if (m_Paid || !isShow) return;
    // Set before the hook runs, so a second payout for the same offer stops at the check above.
    m_Paid = true;
    RunEndLinks::Revival();
    // The death blocker over the HUD goes with the death it was for.
    if (HudBase* hud = HudCore::Get(HudTag::MainPanel))
        if (!hud->NotInit())
            if (auto it = hud->nodedic.find("uimask"); it != hud->nodedic.end())
                if (engine::SceneObject* mask = it->second.Get()) mask->SetActive(false);
    // The panel is still shown at this point; passing its own name keeps it from counting as a
    // reason to stay paused.
    RunPause::ResumeAfter(name);
    // With 3 left this stores 2, which the label picks up at the next Show.
    RunEndLinks::SetCurRevivalTimes(RunEndLinks::CurRevivalTimes() - 1);
    HudCore::CloseHud(name);
}

void RevivalPanel::OnCloseRevivalPanel() {
    GameSound::SystemButton();
    RunPause::ResumeAfter(name);
    HudCore::Show(HudTag::DeadPanel, HudOpenType::AddOpen);
    HudCore::CloseHud(name);
}
