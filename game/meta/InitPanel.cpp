/*
 * Runs the main menu as a hub: button clicks open other panels or start a run, and messages redraw
 * single parts of it. BindElement stores references to the elements, InitListener connects buttons
 * and messages, and Show redraws the currency, the text line and the badge, since they may have
 * changed while the menu was closed. The refresh methods check their element first, so a layout
 * without it is accepted.
 */
#include "game/meta/InitPanel.h"

#include "engine/app/Engine.h"
#include "engine/ui/Image.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/Config.h"
#include "game/framework/GMsg.h"
#include "game/framework/GameEnter.h"
#include "game/framework/Msger.h"
#include "game/framework/SceneCore.h"
#include "game/meta/AdTipsPanel.h"
#include "game/meta/SignInCore.h"
#include "game/profile/LocalData.h"
#include "game/profile/UserData.h"
#include "game/text/LanguageImg.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/BtnEvent.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

bool InitPanel::isPlayGame = false;

namespace {
constexpr const char* kRefreshCurrency = "RefreshCurrency";
constexpr int32_t kCadpaText = 17;
constexpr int32_t kGameNameImg = 227;
constexpr int32_t kMenuMusic = 1;

void Open(const char* panel) { HudCore::Show(panel, HudOpenType::AddOpen); }
// 0 genes, 1 weapons, 2 video offers.
void OpenShop(int32_t tab) {
    // The tab is stored before the panel opens, so it is already set when the shop is shown.
    Config::shopType = tab;
    Open(HudTag::ShopPanel);
}
// 1 gold, 2 diamonds.
void OpenCurrencyOffer(int32_t type) {
    AdTipCore::type = type;
    Open(HudTag::AdTipsPanel);
}
}  // namespace

// The message subscriptions are made with this object's pointer, so they must go before it does.
// The flag skips this for a panel whose InitListener never ran.
InitPanel::~InitPanel() {
    if (m_listening) {
        Msger::RemoveListener(kRefreshCurrency, this, &InitPanel::RefreshCurrency);
        Msger::RemoveListener(GMsg::OnRefreshText, this, &InitPanel::RefreshCadpa);
        Msger::RemoveListener(GMsg::RefreshSignSymbol, this, &InitPanel::RefreshSignSymbol);
        Msger::RemoveListener(GMsg::AgreePrivacy, this, &InitPanel::OpenMenuPopups);
    }
}

void InitPanel::BindElement() {
    textGold = Find<engine::Text>("textGold");
    textDiamond = Find<engine::Text>("textDiamond");
    text_cadpa = Find<engine::Text>("text_cadpa");
    if (engine::SceneObject* g = Find("leftBtn")) {
        g->SetActive(true);
        leftBtn = g->ref();
    }
    // The badge is the first child of the sign-in button, so the order of children in the layout
    // matters.
    if (engine::SceneObject* s = Find("btnSignIn"); s && s->child(0)) {
        signInBadge = s->child(0)->ref();
        RefreshSignSymbol();
    }
    if (auto* logo = Find<engine::Image>("imgLogo")) LanguageImg::Create(logo, kGameNameImg);
}

// Wraps the action so that the click sound plays first. An element that is missing or has no
// button is skipped without a message. With coolDown the click goes through BtnEvent, otherwise
// straight to the button.
void InitPanel::Bind(const char* element, bool coolDown, std::function<void()> action) {
    engine::SceneObject* o = Find(element);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    // The action is moved into the wrapper because the listener outlives this call.
    auto withSound = [action = std::move(action)] {
        GameSound::SystemButton();
        if (action) action();
    };
    if (coolDown)
        BtnEvent::BindEvent(b, withSound);
    else
        b->onClick.AddListener(withSound);
}

void InitPanel::InitListener() {
    Bind("btnstart", true, [this] { OnClickStart(); });
    // Go by the number and not the element name: btnShopWeapon opens tab 0, the genes, and
    // btnShopCharacter tab 1, the weapons.
    Bind("btnShopWeapon", true, [] { OpenShop(0); });
    Bind("btnShopCharacter", true, [] { OpenShop(1); });
    Bind("btnShopAd", true, [] { OpenShop(2); });
    Bind("btnach", true, [] { Open(HudTag::TaskPanel); });
    Bind("btnAddGold", true, [] { OpenCurrencyOffer(1); });
    Bind("btnAddDiamond", true, [] { OpenCurrencyOffer(2); });
    Bind("btnhelp", true, [] { Open(HudTag::NewPlayerPanel); });
    Bind("btnGift", true, [] { Open(HudTag::GiftPanel); });
    Bind("btnset", false, [] { Open(HudTag::SetPanel); });
    Bind("btnsave", false, [] { Open(HudTag::SaveDataPanel); });
    Bind("btnexit", false, [] { engine::Engine::Quit(0); });
    Bind("btnSignIn", false, [] { Open(HudTag::SignInPanel); });
    Bind("btn_cadpa", false, [] { Open(HudTag::CadpaPanel); });
    // Keeps one subscription per message, matching the single removal of each in the destructor.
    if (!m_listening) {
        Msger::AddListener(kRefreshCurrency, this, &InitPanel::RefreshCurrency);
        Msger::AddListener(GMsg::OnRefreshText, this, &InitPanel::RefreshCadpa);
        Msger::AddListener(GMsg::RefreshSignSymbol, this, &InitPanel::RefreshSignSymbol);
        Msger::AddListener(GMsg::AgreePrivacy, this, &InitPanel::OpenMenuPopups);
        m_listening = true;
    }
}

// The load index and read info are cleared and the player is reset before StartGame, so values
// left from an earlier load or run are gone when it begins.
void InitPanel::OnClickStart() {
    LocalData::loadDataIndex = -1;
    LocalData::readinfo.reset();
    PlayerCtrl::ReSetPlayer();
    SceneCore::m_IsLoadLevelScene = false;
    GameEnter::StartGame();
    Config::curRevivalTimes = Config::defaultRevivalTimes;
}

void InitPanel::Show() {
    HudBase::Show();
    isPlayGame = false;
    GameSound::playkillmod = false;
    SoundCore::PlayMusic(kMenuMusic);
    RefreshCadpa();
    RefreshCurrency();
    RefreshSignSymbol();
    // A fresh profile answers the privacy notice first; the menu's own
    // pop-ups follow its "AgreePrivacy".
    UserData* u = UserData::instance;
    // With no profile at all the privacy notice is skipped and the pop-ups open directly.
    if (u && !u->AgreePrivacy())
        Open(HudTag::PrivacyNotifyPanel);
    else
        OpenMenuPopups();
}

// Called from Show once privacy is agreed, or by the AgreePrivacy message when the player has just
// accepted. Both panels can open in one call, the debug panel first.
void InitPanel::OpenMenuPopups() {
    if (Config::isShowGM) Open(HudTag::GMPanel);
    if (!SignInCore::IsTodaySignIn()) Open(HudTag::SignInPanel);
}

void InitPanel::RefreshSignSymbol() {
    if (engine::SceneObject* badge = signInBadge.Get()) badge->SetActive(!SignInCore::IsTodaySignIn());
}

void InitPanel::Close() {
    HudBase::Close();
    isPlayGame = true;
}

void InitPanel::OnShow() { HudBase::OnShow(); }

// The text marks its line breaks with '#', and each becomes a carriage return and line feed: "a#b"
// turns into four characters. Going byte by byte cannot split a UTF-8 character, as '#' never
// occurs inside one.
void InitPanel::RefreshCadpa() {
    engine::Text* t = text_cadpa.Get();
    if (!t) return;
    std::string s = LocalizeCore::Get(kCadpaText);
    std::string out;
    // Each break adds one character net, so eight fit without another allocation.
    out.reserve(s.size() + 8);
    for (char c : s) {
        if (c == '#')
            out += "\r\n";
        else
            out += c;
    }
    t->SetText(std::move(out));
}

// Shows 0 for both amounts while there is no profile.
void InitPanel::RefreshCurrency() {
    UserData* u = UserData::instance;
    if (engine::Text* g = textGold.Get()) g->SetText(std::to_string(u ? u->Gold() : 0));
    if (engine::Text* d = textDiamond.Get()) d->SetText(std::to_string(u ? u->Diamond() : 0));
}
