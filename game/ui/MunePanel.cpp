/*
 * Fills the pause menu with the hero's current stats and turns its buttons into calls on the run
 * and on other panels. Show stops the run and raises the panel flag; Close lowers the flag and
 * lets the run go on, so the two have to stay paired. The stat texts are written when the menu is
 * shown, not each frame. The second panel here asks for confirmation before the way home leads to
 * the settlement screen.
 */
#include "game/ui/MunePanel.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Button.h"
#include "game/audio/GameSound.h"
#include "game/profile/UserData.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/ElementRefs.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/RunEndLinks.h"

namespace {

// Rounds to one decimal, so 2.37 becomes "2.4"; snprintf keeps the text within the buffer.
std::string OneDecimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Units in the player's language ("次/秒" / "shots/s", "秒" / "s", "无限").
constexpr int32_t kShotsPerSecondText = 2750;
constexpr int32_t kSecondsText = 2751;
constexpr int32_t kUnlimitedText = 2752;

// Halves go to the even neighbour (12.5 -> 12).
long long RoundHalfEven(double v) { return std::llrint(v); }

using ElementRefs::ComponentRefOf;

}  // namespace

// The stat texts are kept as references because RefreshProperty rewrites them. The fixed captions
// are handed to LanguageText with their text id and not kept.
void MunePanel::BindElement() {
    m_MaxHpText = ComponentRefOf(Find<engine::Text>("maxhpText"));
    m_MoveSpeedText = ComponentRefOf(Find<engine::Text>("movespeedText"));
    m_AtkText = ComponentRefOf(Find<engine::Text>("atkText"));
    m_CritText = ComponentRefOf(Find<engine::Text>("critvalue"));
    m_GunCounText = ComponentRefOf(Find<engine::Text>("guncounttext"));
    m_AtkSpeedText = ComponentRefOf(Find<engine::Text>("atkspeedText"));
    m_ChageGunText = ComponentRefOf(Find<engine::Text>("gunchangespeedText"));
    m_AtkCritText = ComponentRefOf(Find<engine::Text>("atkcritText"));
    m_AtkRangeText = ComponentRefOf(Find<engine::Text>("atkrangeText"));
    // A button's caption sits in a child named "Text"; a missing button, child or component just
    // skips that caption.
    const std::pair<const char*, int> buttons[] = {{"btnresume", 1}, {"btnrestart", 2}, {"btnset", 3},
                                                   {"btnsave", 4},   {"btnhome", 5}};
    for (auto [btn, id] : buttons)
        if (engine::SceneObject* b = Find(btn))
            if (engine::SceneObject* t = b->FindChild("Text"))
                if (auto* text = t->GetComponent<engine::Text>()) LanguageText::Create(text, id);
    // These captions are text elements themselves, so they are looked up directly.
    const std::pair<const char*, int> labels[] = {{"maxhp", 388},      {"movespeed", 391}, {"atk", 396},
                                                  {"atkspeed", 389},   {"crit", 392},      {"guncount", 395},
                                                  {"gunchangespeed", 390}, {"atkcrit", 393}, {"atkrange", 394}};
    for (auto [label, id] : labels)
        if (auto* text = Find<engine::Text>(label)) LanguageText::Create(text, id);
}

// The listeners capture this panel, and buttons absent from the layout are passed over.
void MunePanel::InitListener() {
    auto on = [this](const char* n, void (MunePanel::*fn)()) {
        if (auto* b = Find<engine::Button>(n)) b->onClick.AddListener([this, fn] { (this->*fn)(); });
    };
    on("btnresume", &MunePanel::OnClickResume);
    on("btnrestart", &MunePanel::OnClickRestart);
    on("btnset", &MunePanel::OnClickSet);
    on("btnsave", &MunePanel::OnClickSave);
    on("btnhome", &MunePanel::OnClickHome);
    on("RoguePanel", &MunePanel::OnClickRoguePanel);
}

void MunePanel::OnShow() {
    HudBase::OnShow();
    RefreshProperty();
}

void MunePanel::Show() {
    HudBase::Show();
    RunPause::Pause();
    RunEndLinks::SetPanelShow(true);
}

void MunePanel::Close() {
    // Read before the base call, which may clear it. Closing a menu that is not open must not
    // resume a run that something else has paused.
    const bool wasShown = isShow;
    HudBase::Close();
    if (!wasShown) return;
    // The owned-upgrades list opened from here lies over the game; it goes
    // with the menu, or it would cover the run once play resumes.
    if (HudBase* list = HudCore::Get(HudTag::UseRoguelikePanel); list && list->isShow) list->Close();
    // The flag goes down before the run resumes, the reverse of what Show sets up.
    RunEndLinks::SetPanelShow(false);
    RunPause::ResumeAfter(name);
}

// Takes a fraction and writes whole percent: 0.375 is 37.5 and becomes "38 %". The critical damage
// line uses it too.
std::string MunePanel::CritText(float crit) { return std::to_string(RoundHalfEven(double(crit) * 100)) + " %"; }

std::string MunePanel::AtkSpeedText(float shotInterval) {
    // The interval never reaches 0 in play; guard the division all the same.
    const float interval = shotInterval > UserData::kMinShotInterval ? shotInterval : UserData::kMinShotInterval;
    // The input is seconds per shot, so the rate is its inverse: an interval of 0.25 above the
    // minimum reads as 4.0.
    return OneDecimal(1.0 / double(interval)) + " " + LocalizeCore::Get(kShotsPerSecondText);
}

void MunePanel::RefreshProperty() {
    UserData* u = UserData::instance;
    // Without user data the texts keep what they last showed.
    if (!u) return;
    // Skips a text whose element is missing or gone, so one absent line does not stop the others.
    auto set = [](const engine::ComponentRef<engine::Text>& t, const std::string& s) {
        if (engine::Text* text = t.Get()) text->SetText(s);
    };
    set(m_MaxHpText, std::to_string(int64_t(u->CurrentHp())) + " / " + std::to_string(int64_t(u->BaseHp() + u->AddHp())));
    set(m_MoveSpeedText, OneDecimal(u->CurrentMoveSpeed()));
    set(m_AtkText, std::to_string(u->CurrentAtk()));
    set(m_CritText, CritText(u->CurrentCrit()));
    set(m_AtkRangeText, OneDecimal(u->CurrentAtkRange()));
    set(m_AtkCritText, CritText(u->CurrentCritAtk()));
    const auto& use = u->PlayerWeapon().UseWeaponList;
    // The first weapon in use decides, and the empty test has to come before front(). With id 6
    // the reload line shows 0 and the ammunition line the word for unlimited.
    const bool sword = !use.empty() && use.front() == 6;
    const std::string seconds = " " + LocalizeCore::Get(kSecondsText);
    set(m_ChageGunText, sword ? "0" + seconds : OneDecimal(u->CurrentReload()) + seconds);
    set(m_GunCounText, sword ? LocalizeCore::Get(kUnlimitedText) : std::to_string(u->BaseAmmoCount() + u->AddAmmoCount()));
    set(m_AtkSpeedText, AtkSpeedText(u->CurrentSpeedAtk()));
}

// Nothing is resumed here; that is left to Close, so other ways of closing the menu resume the run
// as well.
void MunePanel::OnClickResume() {
    GameSound::SystemButton();
    HudCore::CloseHud(name);
}

// Player, upgrades, level and trial weapon are reset before InitScene, so the scene is set up from
// the fresh values. The menu closes last, which keeps the run paused until the reset is done.
void MunePanel::OnClickRestart() {
    GameSound::SystemButton();
    RunEndLinks::ReSetPlayer();
    RunEndLinks::ReSetUpdate();
    RunEndLinks::SetLevel(0);
    if (UserData* u = UserData::instance) u->ClearTryWeapon();
    RunEndLinks::InitScene();
    RunEndLinks::LevelReset(true, true);
    HudCore::CloseHud(name);
}

void MunePanel::OnClickSet() {
    GameSound::SystemButton();
    HudCore::Show(HudTag::SetPanel, HudOpenType::AddOpen);
}

void MunePanel::OnClickSave() {
    GameSound::SystemButton();
    HudCore::Show(HudTag::SaveDataPanel, HudOpenType::AddOpen);
}

// The run is untouched at this point; it is the confirmation's btn2 that leads on to DeadPanel.
void MunePanel::OnClickHome() { HudCore::Show(HudTag::CloseGameTipsPanel, HudOpenType::AddOpen); }

void MunePanel::OnClickRoguePanel() { HudCore::Show(HudTag::UseRoguelikePanel, HudOpenType::AddOpen); }

// ------------------------------------------------------------ home confirmation

void CloseGameTipsPanel::BindElement() {
    if (auto* t = Find<engine::Text>("Text1")) LanguageText::Create(t, 7);
    if (auto* t = Find<engine::Text>("Text2")) LanguageText::Create(t, 6);
    if (auto* t = Find<engine::Text>("Text")) LanguageText::Create(t, 401);
    // Both buttons just dismiss the question and leave the run as it was.
    for (const char* n : {"btn1", "close"})
        if (auto* b = Find<engine::Button>(n))
            b->onClick.AddListener([this] {
                GameSound::SystemButton();
                HudCore::CloseHud(name);
            });
    if (auto* b = Find<engine::Button>("btn2")) b->onClick.AddListener([this] { OpenDeadPanel(); });
}

void CloseGameTipsPanel::OpenDeadPanel() {
    GameSound::SystemButton();
    HudCore::Show(HudTag::DeadPanel, HudOpenType::Open);
    // Paused after DeadPanel is shown: if opening it closes the pause menu, that menu's Close
    // resumes the run, and this call stops it again.
    RunPause::Pause();
}
