/*
 * Passes settings between the panel's widgets and SettingCore. BindElement fills the handles,
 * InitListener hooks handlers to them, and Show copies the current settings into the widgets, so a
 * handle must be bound before the other two can use it. Sliders and buttons act on SettingCore
 * directly, while storing goes through SaveOrTell, which both exit handlers call after closing.
 * Handles are tested before use, so a template that lacks a widget loses just that control.
 */
#include "game/ui/SetPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/resources/Resources.h"
#include "game/audio/GameSound.h"
#include "game/meta/NoticeCore.h"
#include "game/profile/SettingCore.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

// Indexed by render level: level 0 fills the bar, level 1 gives 0.66 and level 3 empties it. The
// length has to match RenderLevel, because MarkRender clamps against that array and then indexes
// this one.
const std::array<float, 4> SetPanel::rendervalue{1.0f, 0.66f, 0.33f, 0.0f};

namespace {
constexpr int32_t kPrivacyText = 19;
constexpr int32_t kSettingsNotSaved = 446;

// An index out of range becomes 0, not the nearest end: with a count of 4, 3 stays 3, but both 4
// and -1 give 0.
int32_t Clamped(int32_t v, int32_t count) { return v >= 0 && v < count ? v : 0; }
}  // namespace

void SetPanel::BindElement() {
    btnclose = Find<engine::Button>("btnclose");
    soundslider = Find<engine::Slider>("soundslider");
    musicslider = Find<engine::Slider>("musicslider");
    renderslider = Find<engine::Image>("screenvalue");
    // The number in the widget's name is also the index its handler receives, so "screenlevel2"
    // selects level 2.
    for (int32_t i = 0; i < int32_t(RenderLevel.size()); ++i)
        RenderLevel[size_t(i)] = {Find<engine::Button>("screenlevel" + std::to_string(i)), i};
    btn_privacy = Find<engine::Button>("btn_privacy");
    text_privacy = Find<engine::Text>("text_privacy");
    for (int32_t i = 0; i < int32_t(btnlanges.size()); ++i)
        btnlanges[size_t(i)] = {Find<engine::Button>("btnlange" + std::to_string(i)), i};
    // The volume code reads 0..1, whatever the template says.
    if (engine::Slider* s = soundslider.Get()) s->SetRange(0, 1);
    if (engine::Slider* s = musicslider.Get()) s->SetRange(0, 1);
}

void SetPanel::InitListener() {
    // AddListener adds to what is there, so hooking twice would run each handler twice per click.
    // The flag is set even if some handles are empty, so a widget bound after this call gets no
    // listener.
    if (m_bound) return;
    m_bound = true;
    if (engine::Slider* s = soundslider.Get()) s->onValueChanged.AddListener([](float v) { SettingCore::ChangeSound(v); });
    if (engine::Slider* s = musicslider.Get()) s->onValueChanged.AddListener([](float v) { SettingCore::ChangeMusic(v); });
    for (RenderBtn& r : RenderLevel)
        if (engine::Button* b = r.btn.Get()) b->onClick.AddListener([this, i = r.index] { OnRenderLevel(i); });
    for (LangeBtn& l : btnlanges)
        if (engine::Button* b = l.btn.Get()) b->onClick.AddListener([this, i = l.index] { OnLange(i); });
    if (engine::Button* b = btnclose.Get()) b->onClick.AddListener([this] { OnClickClose(); });
    if (engine::Button* b = btn_privacy.Get()) b->onClick.AddListener([this] { OnClickPrivacy(); });
}

void SetPanel::Show() {
    HudBase::Show();
    // Quietly: showing the panel is not a change of volume.
    if (engine::Slider* s = soundslider.Get()) s->SetValue(float(SettingCore::m_SoundValue), false);
    if (engine::Slider* s = musicslider.Get()) s->SetValue(float(SettingCore::m_MusicValue), false);
    // Clamping affects the display alone: a setting out of range is drawn as entry 0, and
    // SettingCore keeps its own value.
    MarkRender(SettingCore::screenlevel);
    MarkLange(SettingCore::langetype);
    RefreshPrivacyText();
}

void SetPanel::Close() { HudBase::Close(); }

// The current level's button is made non-interactable and the others are enabled, so the selection
// is visible and cannot be pressed again.
void SetPanel::MarkRender(int32_t level) {
    level = Clamped(level, int32_t(RenderLevel.size()));
    for (RenderBtn& r : RenderLevel)
        if (engine::Button* b = r.btn.Get()) b->SetInteractable(r.index != level);
    // The clamp above keeps this index inside the table even when the incoming level is not.
    if (engine::Image* fill = renderslider.Get()) fill->fillAmount = rendervalue[size_t(level)];
}

void SetPanel::MarkLange(int32_t lange) {
    lange = Clamped(lange, int32_t(btnlanges.size()));
    for (LangeBtn& l : btnlanges)
        if (engine::Button* b = l.btn.Get()) b->SetInteractable(l.index != lange);
}

void SetPanel::RefreshPrivacyText() {
    if (engine::Text* t = text_privacy.Get()) t->SetText(LocalizeCore::Get(kPrivacyText));
}

void SetPanel::OnRenderLevel(int32_t index) {
    GameSound::SystemButton();
    MarkRender(index);
    SettingCore::SetRenderLevel(index);
}

void SetPanel::OnLange(int32_t index) {
    GameSound::SystemButton();
    MarkLange(index);
    SettingCore::SetLange(index);
    // The label holds text fetched earlier, so it has to be looked up again once the language has
    // changed.
    RefreshPrivacyText();
}

void SetPanel::SaveOrTell() {
    // The settings are already in effect by now, so a failed save is reported and nothing is
    // rolled back.
    if (!SettingCore::Save()) NoticeCore::Show(LocalizeCore::Get(kSettingsNotSaved));
}

void SetPanel::OnClickClose() {
    GameSound::SystemButton();
    // Closing comes before saving, so a failure notice is raised after this panel has been closed.
    Close();
    SaveOrTell();
}

void SetPanel::OnClickPrivacy() {
    GameSound::SystemButton();
    Close();
    SaveOrTell();
    if (HudCore::Get(HudTag::PrivacyPanel)) {
        HudCore::Show(HudTag::PrivacyPanel, HudOpenType::AddOpen);
        return;
    }
    // No in-game privacy menu in this build: the policy itself, in the browser.
    const std::string url = PrivacyUrl();
    // An empty result covers a missing file, unusable JSON and an address stored as empty text.
    if (url.empty())
        engine::Log::Warning("no privacy policy address in " + std::string(kLinksPath));
    else
        engine::App::OpenUrl(url);
}

// Each failure returns an empty string. A missing file is silent here and is logged by
// OnClickPrivacy; a bad document is logged here as well.
std::string SetPanel::PrivacyUrl() {
    auto text = engine::Resources::LoadText(kLinksPath);
    if (!text) return {};
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // not an object and so ends in the warning below.
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("privacy_policy") || !doc["privacy_policy"].is_string()) {
        engine::Log::Warning(std::string(kLinksPath) + ".json: \"privacy_policy\" is missing or not text");
        return {};
    }
    return doc["privacy_policy"].get<std::string>();
}
