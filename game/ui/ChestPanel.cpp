/*
 * Runs the chest reward panel from the opening animation to the payout. Show takes one draw and
 * starts step 1; a timer or the skip button leads to Step2, which starts the item effects, and a
 * second timer leads to Step3, which brings up the buttons. The reward is paid through GetReward,
 * either directly or doubled after a video, and m_Paid limits it to once per opening. Close
 * cancels the timers, so no late step touches a closed panel.
 */
#include "game/ui/ChestPanel.h"

#include <cstdlib>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundCore.h"
#include "game/audio/SoundEnum.h"
#include "game/framework/TimeUtil.h"
#include "game/profile/UserData.h"
#include "game/ui/BtnEvent.h"
#include "game/ui/HudCore.h"
#include "game/ui/RunEndLinks.h"
#include "game/combat/PlayerCtrl.h"

std::function<ChestDraw()> ChestPanelLinks::Draw;
std::function<void()> ChestPanelLinks::ChestEnd;
// Both hooks may be empty: Show then uses a blank draw and Close skips the call.
void ChestPanelLinks::Reset() {
    Draw = nullptr;
    ChestEnd = nullptr;
}

const std::array<const char*, ChestPanel::kAxes> ChestPanel::kAxisNames = {"zhou_blue", "zhou_red", "zhou_green",
                                                                           "zhou_yellow", "zhou_orange"};
const std::array<const char*, ChestPanel::kGrades> ChestPanel::kGradeNames = {"jinbi", "2ji_lizi", "liuguang"};

// Award ids count from 1, so id 4 takes index 3, "img_AwardDiam1".
const char* ChestPanel::PackSprite(int32_t awardId) {
    static const char* const names[] = {"img_AwardGold1", "img_AwardGold2", "img_AwardGold3",
                                        "img_AwardDiam1", "img_AwardDiam2", "img_AwardDiam3"};
    return awardId >= 1 && awardId <= 6 ? names[awardId - 1] : "";
}

namespace {
// A name the panel lacks, or an object already gone, is skipped, so callers need no checks of
// their own.
void SetActive(HudBase& p, const std::string& name, bool on) {
    auto it = p.nodedic.find(name);
    if (it == p.nodedic.end()) return;
    if (engine::SceneObject* o = it->second.Get()) o->SetActive(on);
}

void PlayParticles(engine::SceneObject* o) {
    if (!o) return;
    std::vector<engine::ParticleSystem*> all;
    o->GetComponentsInChildren(all, true);
    for (auto* ps : all) ps->Restart();
}

void MusicPause(bool pause) {
    if (pause) MusicManager::PasueMusic();
    else MusicManager::UnPauseMusic();
}
}  // namespace

void ChestPanel::BindElement() {
    if (auto* t = Find<engine::Toggle>("tglWatchAD")) m_TglWatchAD = engine::ComponentRef<engine::Toggle>(t);
    if (auto* b = Find<engine::Button>("btnGetReward")) m_BtnGetReward = engine::ComponentRef<engine::Button>(b);
}

void ChestPanel::InitListener() {
    // Both buttons take the reward the same way. All four share BtnEvent's cool-down, so a quick
    // double tap cannot hit two of them.
    BtnEvent::BindEvent(Find<engine::Button>("btnGetReward"), [this] { OnClickGet(); });
    BtnEvent::BindEvent(Find<engine::Button>("btnContinue"), [this] { OnClickGet(); });
    BtnEvent::BindEvent(Find<engine::Button>("btnWatchAD"), [this] { OnClickWatchAD(); });
    BtnEvent::BindEvent(Find<engine::Button>("btnSkipAni"), [this] { SkipAni(); });
}

// ------------------------------------------------------------------ opening

void ChestPanel::Show() {
    RunPause::Pause();
    HudBase::Show();
    MusicPause(true);
    SoundCore::Play(SoundEnum::system_AwardOut);
    // Drawn once per opening and kept in m_Draw, so the totals, the items and the payout all work
    // from the same result.
    m_Draw = ChestPanelLinks::Draw ? ChestPanelLinks::Draw() : ChestDraw{};
    m_Paid = false;
    if (engine::Button* b = m_BtnGetReward.Get()) b->SetInteractable(true);
    if (engine::Toggle* t = m_TglWatchAD.Get()) {
        // Sets how often the video toggle is switched on: with 3 or -3, the 3rd, 6th and 9th
        // counted openings turn it on and those between leave it as it was. Zero turns it off and
        // does not advance the count; testing for it first also avoids a modulo by zero.
        const int32_t every = PlayerCtrl::isChosen;
        if (every != 0) {
            ++m_OpenCount;
            if (m_OpenCount % std::abs(every) == 0) t->SetIsOn(true, false);
        } else {
            t->SetIsOn(false, false);
        }
    }
    ShowTotals();
    ResetView();

    // Step 1: the chest opens and its grade and axes light up.
    KillTimers();
    // Step2 and SkipAni act only while this is 1, so it must be set before the timer is started.
    m_Step = 1;
    SetActive(*this, "btnSkipAni", true);
    SetActive(*this, "btns", false);
    if (engine::SceneObject* ani = Find("fxui_Award")) {
        ani->SetActive(true);
        if (auto* a = ani->GetComponent<engine::Animator>()) {
            a->SetEnabled(true);
            a->Play("fxui_Award");
        }
        if (engine::SceneObject* chest = ani->FindChild("imgChest")) {
            // Shrunk first so that the tween has something to grow from; OutBack overshoots full
            // size slightly before settling.
            chest->transform().SetLocalScale(engine::Vec3(0.3f, 0.3f, 1));
            engine::Tweens::ScaleTo(chest->transform(), 1.0f, 0.6f).SetEase(engine::Ease::OutBack);
        }
        PlayParticles(ani);
    }
    // Grades add up: chest 2 lights the first two names and chest 0 none. The sprite below clamps
    // from 1 instead, so it still gets a valid look.
    const int32_t grade = std::clamp(m_Draw.chestId, 0, kGrades);
    for (int32_t g = 0; g < grade; ++g) SetActive(*this, kGradeNames[size_t(g)], true);
    const std::string look = "chest_" + std::to_string(std::clamp(m_Draw.chestId, 1, kGrades));
    if (engine::Image* img = Find<engine::Image>("imgChest")) img->SetSprite(look);
    // The gold glow hugs the chest actually shown.
    if (engine::Image* glow = Find<engine::Image>(kGradeNames[0])) glow->SetSprite(look + "_glow");
    // Capped at the number of axes, as kAxisNames is indexed with it.
    const size_t n = std::min(m_Draw.itemIds.size(), size_t(kAxes));
    // Offsets are counted from the middle of the row: three packs sit at -1, 0 and 1 times the
    // spacing, two at -0.5 and 0.5. Axis and slot get the same x and keep their own y.
    for (size_t i = 0; i < n; ++i) {
        SetActive(*this, kAxisNames[i], true);
        // However many packs, their row stays centred under the chest.
        const float x = (float(i) - float(n - 1) / 2) * kAxisSpacing;
        for (const std::string& part : {std::string(kAxisNames[i]), "slot" + std::to_string(i)})
            if (auto* r = Find<engine::RectTransform>(part)) r->SetAnchoredPosition({x, r->anchoredPosition().y});
    }
    // The handle is kept so that SkipAni and Close can cancel the step.
    m_Step1 = TimeUtil::DelayInvoke([this] { Step2(); }, m_OpenAniStep1Time);
}

// Hides both totals before showing those that have a type and a value, at most two. It can be
// called again once the values change, as VideoPayout does.
void ChestPanel::ShowTotals() {
    for (int i = 0; i < 2; ++i) SetActive(*this, "Total" + std::to_string(i), false);
    const size_t n = std::min<size_t>(std::min(m_Draw.rewardTypes.size(), m_Draw.rewardValues.size()), 2);
    for (size_t i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        SetActive(*this, "Total" + k, true);
        if (engine::Text* t = Find<engine::Text>("txtTotal" + k)) t->SetText(std::to_string(m_Draw.rewardValues[i]));
        if (engine::Image* img = Find<engine::Image>("imgTotal" + k))
            img->SetSprite(m_Draw.rewardTypes[i] == 2 ? "img_2nd_coin2" : "img_2nd_coin1");
    }
}

// Show only switches on what the new draw needs, so anything a previous opening left lit has to be
// hidden here first.
void ChestPanel::ResetView() {
    SetActive(*this, "ChestItemPar", false);
    SetActive(*this, "ChestInfo", false);
    for (const char* a : kAxisNames) SetActive(*this, a, false);
    for (const char* g : kGradeNames) SetActive(*this, g, false);
    for (int i = 0; i < kAxes; ++i) {
        const std::string k = std::to_string(i);
        SetActive(*this, "imgItem" + k, false);
        SetActive(*this, "txtItem" + k, false);
        SetActive(*this, "fxItem" + k, false);
    }
}

void ChestPanel::KillTimers() {
    m_Step1.Kill();
    m_Step2.Kill();
    m_CloseLater.Kill();
    m_Step1 = m_Step2 = m_CloseLater = {};
}

// Ends step 1 early: the animator is halted, the particles are moved ahead by kSkipAdvance and
// left playing, and Step2 is called directly in place of its timer.
void ChestPanel::SkipAni() {
    if (m_Step != 1) return;
    if (engine::SceneObject* ani = Find("fxui_Award")) {
        if (auto* a = ani->GetComponent<engine::Animator>()) a->SetEnabled(false);
        std::vector<engine::ParticleSystem*> all;
        ani->GetComponentsInChildren(all, true);
        for (auto* ps : all) {
            ps->Stop(true);
            ps->Simulate(kSkipAdvance, true);
            ps->Play();
        }
    }
    // Cancelled before Step2 runs, so the timer cannot fire for a step that is already over.
    m_Step1.Kill();
    m_Step1 = {};
    Step2();
}

void ChestPanel::Step2() {
    // Lets the step run once, whether the timer or the skip button gets here first.
    if (m_Step != 1) return;
    m_Step = 2;
    m_Step1 = {};
    SetActive(*this, "btnSkipAni", false);
    SetActive(*this, "ChestItemPar", true);
    // The loop reads both lists, so the shorter one sets the limit, as does the number of item
    // places.
    const size_t n = std::min({m_Draw.itemIds.size(), m_Draw.itemValues.size(), size_t(kAxes)});
    for (size_t i = 0; i < n; ++i) {
        const std::string k = std::to_string(i);
        if (engine::Image* img = Find<engine::Image>("imgItem" + k)) {
            img->SetSprite(PackSprite(m_Draw.itemIds[i]));
            img->SetNativeSize();
        }
        if (engine::Text* t = Find<engine::Text>("txtItem" + k)) t->SetText(std::to_string(m_Draw.itemValues[i]));
        SetActive(*this, "fxItem" + k, true);
        PlayParticles(Find("fxItem" + k));
    }
    // The effects start at once, while the pictures and numbers appear only after this delay. The
    // count is captured by value because the local is gone by then.
    m_Step2 = TimeUtil::DelayInvoke(
        [this, n] {
            m_Step2 = {};
            for (size_t i = 0; i < n; ++i) {
                SetActive(*this, "imgItem" + std::to_string(i), true);
                SetActive(*this, "txtItem" + std::to_string(i), true);
            }
            Step3();
        },
        kStep2Seconds);
}

void ChestPanel::Step3() {
    m_Step = 3;
    // The buttons, hidden since Show, come back only now that the items are visible.
    SetActive(*this, "btns", true);
    SoundCore::Stop(SoundEnum::system_AwardOut);
    MusicPause(false);
    SetActive(*this, "ChestInfo", true);
}

// ------------------------------------------------------------------ taking it

void ChestPanel::OnClickGet() {
    if (!isShow) return;
    // With the toggle on, taking the reward goes through the video instead. Once that has paid,
    // OnClickWatchAD returns at once, so further taps do nothing while the panel waits to close.
    if (const engine::Toggle* t = m_TglWatchAD.Get(); t && t->isOn()) {
        OnClickWatchAD();
        return;
    }
    GameSound::SystemButton();
    // Paid before closing, because Close itself hands out nothing.
    GetReward();
    HudCore::CloseHud(name);
}

void ChestPanel::OnClickWatchAD() {
    if (!isShow || m_Paid) return;
    GameSound::SystemButton();
    // Nothing is paid at this point; the doubled reward depends on the callback being run.
    RunEndLinks::ShowRewardAd([this] { VideoPayout(); }, nullptr);
}

void ChestPanel::VideoPayout() {
    // A video that pays after the chest was taken or closed pays nothing more.
    if (!isShow || m_Paid) return;
    if (engine::Button* b = m_BtnGetReward.Get()) b->SetInteractable(false);
    // Doubled in place, so the redrawn totals and the payout agree: 50 is shown and paid as 100.
    // This must come before GetReward.
    for (int32_t& v : m_Draw.rewardValues) v *= 2;
    ShowTotals();
    GetReward();
    // Leaves the doubled totals on screen for a moment. If the panel closes sooner, KillTimers
    // drops this call.
    m_CloseLater = TimeUtil::DelayInvoke(
        [this] {
            m_CloseLater = {};
            HudCore::CloseHud(name);
        },
        kCloseAfterVideo);
}

void ChestPanel::GetReward() {
    if (m_Paid) return;
    // Set before anything is added, so the button and the video cannot both pay.
    m_Paid = true;
    UserData* u = UserData::instance;
    if (!u) return;
    // Pays every complete pair, not just the two that ShowTotals has room for. Type 1 adds gold,
    // type 2 diamonds, and other types are passed over.
    const size_t n = std::min(m_Draw.rewardTypes.size(), m_Draw.rewardValues.size());
    for (size_t i = 0; i < n; ++i) {
        if (m_Draw.rewardTypes[i] == 1) u->AddGold(m_Draw.rewardValues[i]);
        else if (m_Draw.rewardTypes[i] == 2) u->AddDiamond(m_Draw.rewardValues[i]);
    }
}

void ChestPanel::Close() {
    // Read before HudBase::Close runs. Closing a panel that was not shown still resets its view,
    // but leaves sound and music alone and does not announce a chest end.
    const bool wasShown = isShow;
    KillTimers();
    m_Step = 0;
    SetActive(*this, "btns", false);
    SetActive(*this, "ChestInfo", false);
    SetActive(*this, "ChestItemPar", false);
    SetActive(*this, "fxui_Award", false);
    if (wasShown) {
        SoundCore::Stop(SoundEnum::system_AwardOut);
        MusicPause(false);
    }
    HudBase::Close();
    // Comes last, so the callback finds the timers cancelled and the panel already closed.
    if (wasShown && ChestPanelLinks::ChestEnd) ChestPanelLinks::ChestEnd();
}
