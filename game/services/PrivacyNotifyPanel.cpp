/*
 * Asks for consent and acts on the answer. BindElement reads the addresses and makes sure the
 * notice has a hyperlink component; Show then builds the notice from the current language's text
 * and the stored address. BindElement must therefore run before Show, which leaves the notice
 * untouched while textNotify is empty. One button quits the program, the other records the consent
 * and lets the game go on.
 */
#include "game/services/PrivacyNotifyPanel.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/profile/UserData.h"
#include "game/services/AACore.h"
#include "game/services/BrowerCore.h"
#include "game/services/HyperlinkText.h"
#include "game/services/PolicyLinks.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

namespace {
constexpr int32_t kTitle = 412, kNotify = 413, kLeft = 346, kRight = 347;
constexpr int32_t kPrivacyName = 21, kAgreementName = 22;
}  // namespace

std::string PrivacyNotifyPanel::NotifyMarkup(const std::string& text, const std::string& link,
                                             const std::string& name) {
    const std::string markup = HyperlinkText::Markup(link, name);
    // Only the first "%s" is replaced. In "Read %s now" it is found at 5, so the first 5
    // characters are kept, the markup follows and the rest resumes at 7, behind the two marker
    // characters.
    const size_t at = text.find("%s");
    if (at == std::string::npos) return text + " " + markup;
    return text.substr(0, at) + markup + text.substr(at + 2);
}

void PrivacyNotifyPanel::BindElement() {
    LanguageText::Create(Find<engine::Text>("textTitle"), kTitle);
    LanguageText::Create(Find<engine::Text>("textLeft"), kLeft);
    LanguageText::Create(Find<engine::Text>("textRight"), kRight);
    mLink0 = mLinkQvrt = PolicyLinks::Get("privacy_policy");
    mLink1 = PolicyLinks::Get("user_agreement");
    if (engine::SceneObject* o = Find("textNotify")) {
        // A component already on the object is reused, so binding again does not add a second one.
        HyperlinkText* h = o->GetComponent<HyperlinkText>();
        if (!h) h = o->AddComponent<HyperlinkText>();
        h->clickUrlCallback = [](const std::string& url) { BrowerCore::OpenUrl(url); };
        textNotify = engine::ComponentRef<HyperlinkText>(h);
    }
}

void PrivacyNotifyPanel::InitListener() {
    // A second call would add both listeners again, and one click would then run its handler
    // twice.
    if (m_bound) return;
    m_bound = true;
    if (auto* b = Find<engine::Button>("btnLeft")) b->onClick.AddListener([this] { OnClickLeft(); });
    if (auto* b = Find<engine::Button>("btnRight")) b->onClick.AddListener([this] { OnClickRight(); });
}

void PrivacyNotifyPanel::Show() {
    HudBase::Show();
    // The names are fetched at each opening, while the addresses stay as BindElement read them.
    mName0 = mNameQvrt = LocalizeCore::Get(kPrivacyName);
    mName1 = LocalizeCore::Get(kAgreementName);
    if (HyperlinkText* h = textNotify.Get()) h->SetLinkText(NotifyMarkup(LocalizeCore::Get(kNotify), mLinkQvrt, mNameQvrt));
}

void PrivacyNotifyPanel::OnClickLeft() {
    GameSound::SystemButton();
    // Nothing is written to the profile on this path, so the refusal is not remembered.
    engine::Log::Info("privacy notice declined; quitting");
    engine::Engine::Quit(0);
}

void PrivacyNotifyPanel::OnClickRight() {
    GameSound::SystemButton();
    // The consent is set and saved before the broadcast below, so listeners run when it is already
    // recorded. Without a profile the panel still closes and broadcasts.
    if (UserData* u = UserData::instance) {
        u->SetAgreePrivacy(true);
        u->SaveData();
    }
    engine::Log::Info("privacy notice accepted");
    // Closed first: the menu answers "AgreePrivacy" by opening its own pop-ups.
    HudCore::CloseHud(HudTag::PrivacyNotifyPanel);
    Msger::Broadcast(GMsg::AgreePrivacy);
    // Builds the service templates once; already built at boot, this changes nothing.
    if (AACore::Instance) AACore::Instance->Init();
}
