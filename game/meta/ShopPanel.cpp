/*
 * Runs the shop hub: four pages behind tabs, the currency labels and one shared purchase dialog.
 * BindElement collects the scene objects and initializes the pages, and has to come before
 * ShowPage, which works on the collected references. OnShow picks the first page from
 * Config::shopType, and the tabs switch from there. A purchase goes through OfferPurchase, which
 * fills the dialog; confirming it checks the price against the balance before the caller's payment
 * function runs. OnDestroy and the destructor share the clean-up through m_listening and
 * `instance`.
 */
#include "game/meta/ShopPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundCore.h"
#include "game/enemies/Config.h"
#include "game/framework/Msger.h"
#include "game/meta/AdTipsPanel.h"
#include "game/meta/ShopAllAdPanel.h"
#include "game/meta/ShopCore.h"
#include "game/meta/ShopOverviewPage.h"
#include "game/meta/ShopPropertyPanel.h"
#include "game/meta/ShopWeaponPanel.h"
#include "game/meta/ShopWidgets.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

ShopPanel* ShopPanel::instance = nullptr;

namespace {
constexpr const char* kRefreshCurrency = "RefreshCurrency";
constexpr const char* kShowSlideSymAni = "ShowSlideSymAni";
constexpr int32_t kShopMusic = 108;
constexpr int32_t kMenuMusic = 1;
constexpr int32_t kPurchaseHeading = 39;
// Titles, page objects and tab buttons are all indexed by Page, so these three arrays must keep
// the same order.
constexpr int32_t kPageTitles[] = {84, 85, 86, 87};
constexpr const char* kPageNames[] = {"playerInfoPanel", "weaponinfoPanel", "shopinfoPanel", "allinfoPanel"};
constexpr const char* kTabNames[] = {"playerinfoButton", "weaponinfoButton", "shopadinfoButton", "allinfoButton"};
// Tab sprites with page p selected: "1" on the selected tab, "2" elsewhere.
std::array<const char*, 4> TabSprites(ShopPanel::Page p) {
    // The sprite names do not follow the button names: the third tab uses the allinfo pair and the
    // fourth the partnerinfo pair. With page 1 selected the result is playerinfo2, weaponinfo1,
    // allinfo2, partnerinfo2.
    static const char* on[] = {"playerinfo1", "weaponinfo1", "allinfo1", "partnerinfo1"};
    static const char* off[] = {"playerinfo2", "weaponinfo2", "allinfo2", "partnerinfo2"};
    std::array<const char*, 4> s{};
    for (int i = 0; i < 4; ++i) s[size_t(i)] = i == int(p) ? on[i] : off[i];
    return s;
}
}  // namespace

ShopPanel::ShopPanel()
    : m_Genes(std::make_unique<ShopPropertyPanel>()),
      m_Weapons(std::make_unique<ShopWeaponPanel>()),
      m_Offers(std::make_unique<ShopAllAdPanel>()),
      m_Overview(std::make_unique<ShopOverviewPage>()) {}

ShopPanel::~ShopPanel() {
    if (m_listening) Msger::RemoveListener(kRefreshCurrency, this, &ShopPanel::RefreshCurrency);
    // Cleared only when it still points here, so a newer panel that has taken over `instance`
    // keeps it.
    if (instance == this) instance = nullptr;
}

void ShopPanel::BindElement() {
    instance = this;
    for (int i = 0; i < 4; ++i) {
        // A missing element leaves its reference empty, and the later Get() checks skip it.
        if (engine::SceneObject* p = Find(kPageNames[i])) m_PanelObjList[size_t(i)] = p->ref();
        if (engine::SceneObject* t = Find(kTabNames[i])) m_TabButtons[size_t(i)] = t->ref();
    }
    if (engine::SceneObject* t = Find("tipspanel")) m_TipsPanelObj = t->ref();
    if (engine::SceneObject* b = Find("dragControl")) m_BgMask = b->ref();
    for (const char* b : {"btnback", "btnclose", "btnclose2"}) AddShopButton(Find<engine::Button>(b));
    for (const char* t : kTabNames) AddShopButton(Find<engine::Button>(t));
    if (UserData* u = UserData::instance) {
        // The profile rewrites these whenever gold or diamonds change.
        engine::ComponentRef<engine::Text> gold = Find<engine::Text>("goldText");
        engine::ComponentRef<engine::Text> dia = Find<engine::Text>("diaText");
        // The callbacks hold component references and not `this`, so one that runs after its label
        // is gone finds null and does nothing.
        u->m_GoldTextList.push_back([gold](const std::string& s) {
            if (engine::Text* t = gold.Get()) t->SetText(s);
        });
        u->m_DiaTextList.push_back([dia](const std::string& s) {
            if (engine::Text* t = dia.Get()) t->SetText(s);
        });
    }
    RefreshCurrency();
    // The pages take their objects from m_PanelObjList, so this has to follow the loop that fills
    // it.
    m_Genes->Init(*this, m_PanelObjList[kGenes].Get());
    m_Weapons->Init(*this, m_PanelObjList[kWeapons].Get());
    m_Offers->Init(*this, m_PanelObjList[kOffers].Get());
    m_Overview->Init(m_PanelObjList[kOverview].Get());
    PanelNameText = LanguageText::Create(Find<engine::Text>("shownameText"), kPageTitles[kGenes]);
    if (auto* o = m_TipsPanelObj.Get()) o->SetActive(false);
    // Comes last because the pages add their own buttons to the list during Init, and those are to
    // be enabled too.
    ShopBtnShow(true);
}

void ShopPanel::InitListener() {
    // Old listeners are removed first, so running InitListener again does not make one click act
    // twice. The wrapper plays the click sound before each action.
    auto bind = [this](const char* element, std::function<void()> action) {
        if (auto* b = Find<engine::Button>(element)) {
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener([action = std::move(action)] {
                GameSound::SystemButton();
                action();
            });
        }
    };
    bind("btnback", [this] { OnClickBackHome(); });
    bind("btnclose", [this] { OnClickCloseTipsPanel(); });
    bind("btnclose2", [this] { OnClickCloseTipsPanel(); });
    for (int i = 0; i < 4; ++i) bind(kTabNames[i], [this, i] { ShowPage(Page(i)); });
    if (!m_listening) {
        Msger::AddListener(kRefreshCurrency, this, &ShopPanel::RefreshCurrency);
        m_listening = true;
    }
}

void ShopPanel::OnShow() {
    HudBase::OnShow();
    SoundCore::PlayMusic(kShopMusic);
    for (auto& p : m_PanelObjList)
        if (auto* o = p.Get()) o->SetActive(false);
    // A dialog left open on an earlier visit must not greet the player on this one.
    OnClickCloseTipsPanel();
    // 0 opens the genes, 1 the weapons and any other value the offers; the overview is not chosen
    // here.
    const Page page = Config::shopType == 0 ? kGenes : Config::shopType == 1 ? kWeapons : kOffers;
    ShowPage(page);
    RefreshCurrency();
    // Sent after ShowPage on purpose: the offers page moves its scroll view in Show, and a scroll
    // change hides the very hint this message turns on.
    Msger::Broadcast(kShowSlideSymAni);
}

void ShopPanel::OnDestroy() {
    if (m_listening) {
        Msger::RemoveListener(kRefreshCurrency, this, &ShopPanel::RefreshCurrency);
        // Cleared so that the destructor does not remove the listener a second time.
        m_listening = false;
    }
    m_Genes->Shutdown();
    m_Weapons->Shutdown();
    m_Offers->Shutdown();
    if (instance == this) instance = nullptr;
    HudBase::OnDestroy();
}

void ShopPanel::ShowPage(Page page) {
    m_Page = page;
    if (auto* o = m_BgMask.Get()) o->SetActive(page != kOffers);
    // Switches the page object on and the other three off before the page's own Show fills it.
    OnClickLeftButton(page, kPageTitles[page], TabSprites(page));
    switch (page) {
        case kGenes: m_Genes->Show(); break;
        case kWeapons: m_Weapons->Show(); break;
        case kOffers: m_Offers->Show(); break;
        case kOverview: m_Overview->Show(); break;
    }
}

void ShopPanel::OnClickLeftButton(Page page, int32_t languageId, const std::array<const char*, 4>& sprites) {
    for (int i = 0; i < 4; ++i) {
        if (engine::SceneObject* p = m_PanelObjList[size_t(i)].Get()) p->SetActive(i == int(page));
        if (auto* img = ShopUi::ImageAt(m_TabButtons[size_t(i)].Get(), "")) img->SetSprite(sprites[size_t(i)]);
    }
    if (PanelNameText) PanelNameText->ChangeKey(languageId);
}

void ShopPanel::OnClickBackHome() {
    for (auto& p : m_PanelObjList)
        if (auto* o = p.Get()) o->SetActive(false);
    SoundCore::PlayMusic(kMenuMusic);
    if (auto* o = m_BgMask.Get()) o->SetActive(false);
    HudCore::CloseHud(HudTag::ShopPanel);
}

void ShopPanel::RefreshCurrency() {
    UserData* u = UserData::instance;
    // Without a profile both labels read 0.
    if (auto* g = Find<engine::Text>("goldText")) g->SetText(std::to_string(u ? u->Gold() : 0));
    if (auto* d = Find<engine::Text>("diaText")) d->SetText(std::to_string(u ? u->Diamond() : 0));
}

// ------------------------------------------------------------ purchase dialog

const Store* ShopPanel::GetBuyNumber(int32_t index) const { return StoreTable::Find(index); }

void ShopPanel::RefreshTipsDecribe(const Store& st, int32_t describe3, const std::string& describe3_1, int32_t type) {
    engine::SceneObject* tips = m_TipsPanelObj.Get();
    // The dialog is reused for every offer, so all price parts are hidden first; otherwise those
    // of the previous row would stay visible.
    ShopUi::SetActive(tips, "price2_1", false);
    ShopUi::SetActive(tips, "price2_2", false);
    ShopUi::SetActive(tips, "needsprite", false);
    ShopUi::SetActive(tips, "tipsdescribe2", false);
    ShopUi::SetLanguage(tips, "tipsdescribe", kPurchaseHeading);
    const ShopPrice p = ShopCore::DialogPrice(st, type);
    // The layout follows the row's own prices and not the discounted ones. A row costing 1 gold
    // halves to 0 but still shows the gold icon with "0". A row with neither price shows no price
    // part.
    if (st.Scoins != 0 && st.Gcoins != 0) {
        ShopUi::SetActive(tips, "price2_1", true);
        ShopUi::SetActive(tips, "price2_2", true);
        ShopUi::SetText(tips, "price2_1/tipsdescribe2_1", std::to_string(p.gold));
        ShopUi::SetText(tips, "price2_2/tipsdescribe2_2", std::to_string(p.diamonds));
    } else if (st.Scoins != 0 || st.Gcoins != 0) {
        const bool gold = st.Scoins != 0;
        ShopUi::SetActive(tips, "needsprite", true);
        ShopUi::SetActive(tips, "tipsdescribe2", true);
        ShopUi::SetSprite(tips, "needsprite", gold ? "img_2nd_coin1" : "img_2nd_coin2");
        ShopUi::SetText(tips, "tipsdescribe2", std::to_string(gold ? p.gold : p.diamonds));
    }
    ShopUi::SetText(tips, "tipsdescribe3", describe3_1 + LocalizeCore::Get(describe3));
}

int32_t ShopPanel::TipsBuyButtonShow(int32_t index) const { return ShopCore::TipsBuyButtonShow(index); }

void ShopPanel::IsShowAdPanel(int32_t index, const std::function<void()>& action) {
    // Either shortage opens the currency offer and drops the action. Any other result shows the
    // dialog and runs the action at once, before this function returns.
    if (index == ShopCore::kGoldShort || index == ShopCore::kDiamondsShort) {
        AdTipCore::type = index;
        HudCore::Show(HudTag::AdTipsPanel, HudOpenType::AddOpen);
        return;
    }
    if (auto* o = m_TipsPanelObj.Get()) o->SetActive(true);
    if (action) action();
}

// An unknown storeId leaves the dialog untouched. `pay` must do the payment and report success,
// while `bought` runs only after a success.
void ShopPanel::OfferPurchase(int32_t storeId, int32_t describe, const std::string& prefix, int32_t discount,
                              std::function<bool()> pay, std::function<void()> bought) {
    const Store* st = GetBuyNumber(storeId);
    if (!st) return;
    RefreshTipsDecribe(*st, describe, prefix, discount);
    if (auto* o = m_TipsPanelObj.Get()) o->SetActive(true);
    if (auto* get = Find<engine::Button>("btnGet")) {
        // All offers share this button. Without the removal, one click would also run the payment
        // of every offer shown before.
        get->onClick.RemoveAllListeners();
        get->onClick.AddListener([this, storeId, pay = std::move(pay), bought = std::move(bought)] {
            GameSound::SystemButton();
            OnClickCloseTipsPanel();
            // Affordability is asked at the click, since the balance may have changed while the
            // dialog was open. The inner lambda can take `pay` and `bought` by reference only
            // because IsShowAdPanel calls it before returning; a delayed call would need copies.
            IsShowAdPanel(TipsBuyButtonShow(storeId), [this, &pay, &bought] {
                // An empty `pay` counts as a failed payment, so `bought` is skipped.
                const bool ok = pay && pay();
                // IsShowAdPanel has just switched the dialog on again. It is closed before
                // `bought` runs, so a dialog opened from there stays open.
                OnClickCloseTipsPanel();
                if (ok && bought) bought();
            });
        });
    }
}

void ShopPanel::OnClickCloseTipsPanel() {
    if (auto* o = m_TipsPanelObj.Get()) o->SetActive(false);
}

bool ShopPanel::TipsShown() const {
    engine::SceneObject* t = m_TipsPanelObj.Get();
    return t && t->activeSelf();
}

void ShopPanel::AddShopButton(engine::Button* button) {
    // Null is ignored, so callers can pass the result of a lookup without testing it.
    if (button) m_ShopBtnList.emplace_back(button);
}

void ShopPanel::ShopBtnShow(bool on) {
    // Buttons are held as references, so those destroyed since they were added are passed over.
    // This sets every listed button alike, whatever state a page gave it.
    for (auto& b : m_ShopBtnList)
        if (engine::Button* button = b.Get()) button->SetInteractable(on);
}
