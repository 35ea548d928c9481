/*
 * Fills and wires three small panels that share the helpers at the top. BindElement attaches the
 * localized labels, InitListener hangs an action on each button, and Show runs the base Show
 * before it refreshes what may differ between openings. Pages are reached by a settings key that
 * is resolved at the click, not when the panel is built.
 */
#include "game/services/PolicyPanels.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/services/AACore.h"
#include "game/services/BrowerCore.h"
#include "game/services/PolicyLinks.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

namespace {
constexpr int32_t kCadpaTitle = 18, kCadpaInfo = 20;
constexpr int32_t kCertified = 29, kNotCertified = 30;
constexpr int32_t kPrivacySummary = 2210;

// Wraps the action so that a click plays the button sound first. A button the layout lacks is
// skipped, and an empty action leaves a button that only sounds.
void OnClick(HudBase& p, const char* button, std::function<void()> action) {
    if (auto* b = p.Find<engine::Button>(button)) b->onClick.AddListener([action = std::move(action)] {
            GameSound::SystemButton();
            if (action) action();
        });
}

void Label(HudBase& p, const char* element, int32_t id) { LanguageText::Create(p.Find<engine::Text>(element), id); }

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// matched again. With "a###b" and "\r\n" the match is at 1, the text becomes "a\r\nb" and the
// search goes on at 3. The pattern must not be empty: it would match at every position and the
// loop would not end.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

void OpenPage(const char* key) {
    const std::string url = PolicyLinks::Get(key);
    // A missing or non-text entry comes back empty, and the click then opens nothing.
    if (!url.empty()) BrowerCore::OpenUrl(url);
}
}  // namespace

// ------------------------------------------------------------------ age rating

void CadpaPanel::BindElement() { Label(*this, "text_title", kCadpaTitle); }

void CadpaPanel::InitListener() {
    OnClick(*this, "btn_close", [] { HudCore::CloseHud(HudTag::CadpaPanel); });
}

void CadpaPanel::Show() {
    HudBase::Show();
    auto* t = Find<engine::Text>("text_info");
    if (!t) return;
    t->SetText(Replace(LocalizeCore::Get(kCadpaInfo), "###", "\r\n"));
    // The scroll content grows with the text, so a long notice scrolls.
    if (engine::SceneObject* content = Find("Content"))
        if (auto* rt = engine::RectTransform::Of(content)) {
            engine::Vec2 size = rt->sizeDelta();
            // Only the height changes, and it never shrinks: a content of 600 stays 600 for a text
            // of 450 and becomes 900 for a text of 900.
            size.y = std::max(size.y, t->preferredHeight());
            rt->SetSizeDelta(size);
        }
}

// ------------------------------------------------------------------ information sheet

void InformationPanel::BindElement() {
    // "text_certifieds" is left out because its text depends on a state that Show reads.
    const std::pair<const char*, int32_t> labels[] = {
        {"text_title", 27},    {"text_certified", 28}, {"text_gname", 31},    {"text_gnames", 32},
        {"text_download", 33}, {"text_downloads", 34}, {"text_version", 35}, {"text_versions", 36},
        {"text_msg", 37},
    };
    for (const auto& [element, id] : labels) Label(*this, element, id);
}

void InformationPanel::InitListener() {
    OnClick(*this, "btn_close", [] { HudCore::CloseHud(HudTag::InformationPanel); });
}

void InformationPanel::Show() {
    HudBase::Show();
    // Read at each opening, so a changed state appears the next time. Without an AACore the sheet
    // says not certified.
    const bool certified = AACore::Instance && AACore::Instance->m_Certified;
    if (auto* t = Find<engine::Text>("text_certifieds")) t->SetText(LocalizeCore::Get(certified ? kCertified : kNotCertified));
}

// ------------------------------------------------------------------ privacy menu

void PrivacyPanel::BindElement() {
    const std::pair<const char*, int32_t> labels[] = {
        {"text_privacy", 21},   {"text_agreement", 22}, {"text_information", 23}, {"text_sdks", 24},
        {"text_authority", 25}, {"text_collection", 26}, {"text_title", 38},      {"text_summary", kPrivacySummary},
    };
    for (const auto& [element, id] : labels) Label(*this, element, id);
}

void PrivacyPanel::InitListener() {
    OnClick(*this, "btn_privacy", [] { OpenPage("privacy_policy"); });
    OnClick(*this, "btn_close", [] { HudCore::CloseHud(HudTag::PrivacyPanel); });
    // A null action converts to an empty std::function, which OnClick checks before calling.
    OnClick(*this, "btn_agreement", nullptr);
    OnClick(*this, "btn_information", [] { HudCore::Show(HudTag::InformationPanel, HudOpenType::AddOpen); });
    OnClick(*this, "btn_sdks", [] { OpenPage("sdk_list"); });
    OnClick(*this, "btn_authority", [] { OpenPage("permissions"); });
    OnClick(*this, "btn_collection", [] { OpenPage("collected_info"); });
}

void PrivacyPanel::Show() {
    HudBase::Show();
    // Runs after the base Show at every opening. Of the buttons wired above, btn_privacy and
    // btn_close are left as they were; the hidden ones keep their listeners.
    for (const char* hidden : {"btn_information", "btn_sdks", "btn_authority", "btn_collection", "btn_agreement"})
        if (engine::SceneObject* o = Find(hidden)) o->SetActive(false);
}
