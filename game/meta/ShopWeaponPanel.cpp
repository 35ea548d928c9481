/*
 * Runs the weapon tab: a list of cards, a detail view of one weapon, and buttons to buy, try or
 * equip it. The shared state is m_CurrentWeaponId: a card tap calls ShowCurrentWeaponInfo, which
 * sets it and redraws the view and the cards, and the buttons then act on that id. WeaponShop
 * decides what is owned, on trial or for sale, and the page reads it again after a successful
 * action. Init must run before Show, and Shutdown ends the stored tweens and the listeners.
 */
#include "game/meta/ShopWeaponPanel.h"

#include "engine/scene/Template.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/framework/Msger.h"
#include "game/meta/ShopCore.h"
#include "game/meta/ShopPanel.h"
#include "game/meta/ShopWidgets.h"
#include "game/meta/WeaponShop.h"
#include "game/profile/UserData.h"
#include "game/services/ADCore.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/UiStyle.h"
#include "game/ui/GuideCore.h"

ShopWeaponPanel* ShopWeaponPanel::instance = nullptr;

namespace {
using ShopUi::At;
using WeaponShop::BuyKind;

constexpr const char* kHideFx = "HideWeaponModelAndStageFx";
constexpr const char* kShowFx = "ShowWeaponModelAndStageFx";
constexpr const char* kSlideSym = "ShowSlideSymAni";
constexpr int32_t kBuy = 91, kEquipped = 92, kOwned = 93, kEquip = 94, kSwap = 95, kTry = 96;
constexpr int32_t kInUse = 153, kSignInReward = 229, kVideosWatched = 224, kWeaponNameUntilShown = 50;

std::string PriceLine(const Weapon& w) {
    // A currency with amount 0 is left out, and two spaces separate the parts. In English, 300
    // gold and 20 diamonds give "300 ", text 301, two spaces, "20 " and text 302; other languages
    // have no space before the currency name.
    const ShopPrice p = ShopCore::ChargedPrice(w.StoreID);
    std::string s;
    const char* gap = LocalizeCore::IsEnglish() ? " " : "";
    if (p.gold) s += std::to_string(p.gold) + gap + LocalizeCore::Get(301);
    if (p.diamonds) s += (s.empty() ? "" : "  ") + std::to_string(p.diamonds) + gap + LocalizeCore::Get(302);
    return s;
}
}  // namespace

// ---------------------------------------------------------------- list items

void ShopDownWeaponItem::RefreshDownWeapon(int32_t currentId) {
    engine::SceneObject* obj = root.Get();
    if (!obj || !m_Weapon) return;
    const int32_t w = m_Weapon->Id;
    const char* color;
    int32_t label;
    // Ownership is tested before equipment, so a weapon that is equipped without being owned still
    // gets the label and colour of one to be obtained.
    if (!WeaponShop::Owned(w)) {
        label = m_Weapon->GetType == WeaponShop::kSignInOnly ? kSignInReward : kBuy;
        color = "#fffc00";
    } else if (WeaponShop::Equipped(w)) {
        label = kEquipped;
        color = "#0096ff";
    } else {
        label = kOwned;
        color = "#36ffac";
    }
    ShopUi::SetActive(obj, "hot", !WeaponShop::Owned(w));
    ShopUi::SetLanguage(obj, "state", label);
    ShopUi::SetColor(ShopUi::TextAt(obj, "state"), color);
    if (engine::Image* bar = ShopUi::ImageAt(obj, "statebar")) bar->color = UiSkin::Color(color, bar->color);
    ShopUi::SetActive(obj, "select", w == currentId);
}

void ShopDownWeaponItem::OnClickDownWeapon() {
    ShopWeaponPanel* page = ShopWeaponPanel::instance;
    if (!page || !m_Weapon) return;
    page->ShowCurrentWeaponInfo(m_Weapon->Id);
    for (auto& r : page->m_ShopRightWeaponItemList) r.OnClickChangeImage(false);
    // The sword and the ball-laser gun explain themselves the first time.
    const GuideId guide = m_Id == 5 ? GuideId::ShopSwordGuide : GuideId::ShopBallLaserGunGuide;
    // m_Id is the card's position in the table, counted from 0, and not the weapon's Id, so
    // reordering WeaponTable changes which cards open a guide. The line above names a guide for
    // the other cards too, which is why the position is tested again.
    if ((m_Id == 5 || m_Id == 6) && !GuideCore::Showed(guide)) {
        Msger::Broadcast(kHideFx);
        GuideCore::SetImageGuide(guide, [] { Msger::Broadcast(kShowFx); });
    }
}

void ShopRightWeaponItem::InitRightWeapon() {
    engine::SceneObject* obj = root.Get();
    UserData* u = UserData::instance;
    if (!obj || !u) return;
    const auto& use = u->PlayerWeapon().UseWeaponList;
    // A slot beyond the end of the list, or an id missing from the table, gives null and hides the
    // icon.
    const Weapon* w = m_Id < int32_t(use.size()) ? WeaponTable::Find(use[size_t(m_Id)]) : nullptr;
    ShopUi::SetActive(obj, "icon", w != nullptr);
    if (w) ShopUi::SetSprite(obj, "icon", w->WeaponID);
    ShopUi::SetText(obj, "num", std::to_string(m_Id + 1));
}

void ShopRightWeaponItem::OnClickChangeImage(bool on) { ShopUi::SetActive(root.Get(), "change", on); }

void ShopRightWeaponItem::ChangeCurrentWeapon() {
    OnClickChangeImage(false);
    ShopWeaponPanel* page = ShopWeaponPanel::instance;
    UserData* u = UserData::instance;
    if (!page || !u) return;
    auto& use = u->PlayerWeapon().UseWeaponList;
    if (m_Id >= int32_t(use.size())) return;
    const int32_t shown = page->m_CurrentWeaponId;
    if (!WeaponShop::Owned(shown) && !WeaponShop::OnTrial(shown)) return;
    // Keeps a weapon from sitting in two slots: a slot that already holds the shown weapon
    // receives the one being replaced. With {1, 4}, slot 0 and weapon 4 shown, the loop makes {1,
    // 1} and the next line {4, 1}. It has to run before that line, which overwrites the old
    // weapon.
    for (size_t k = 0; k < use.size(); ++k)
        if (int32_t(k) != m_Id && use[k] == shown) use[k] = use[size_t(m_Id)];
    use[size_t(m_Id)] = shown;
    u->SaveData();
    page->RedrawItems();
    page->ShowCurrentWeaponInfo(shown);
}

// ---------------------------------------------------------------- the page

ShopWeaponPanel::~ShopWeaponPanel() { Shutdown(); }

void ShopWeaponPanel::Init(ShopPanel& shop, engine::SceneObject* page) {
    instance = this;
    m_Shop = &shop;
    m_Page = page ? page->ref() : engine::ObjectRef();
    if (!page) return;
    ShopUi::SetLanguage(page, "tryandbuybtn/trybtn/Text", kTry);
    ShopUi::SetLanguage(page, "tryandbuybtn/buybtn/Text", kBuy);
    ShopUi::SetLanguage(page, "usebtn/Text", kEquip);
    ShopUi::SetLanguage(page, "inusenote", kInUse);
    ShopUi::SetLanguage(page, "right/title", kEquip);
    ShopUi::SetLanguage(page, "right/change/Text", kSwap);
    ShopUi::SetLanguage(page, "weaponname", kWeaponNameUntilShown);
    ShopUi::SetLanguage(page, "tryandbuybtn/signinnote", kSignInReward);
    engine::SceneObject* content = At(page, "down/Scroll View/Content");
    engine::SceneObject* item = At(page, "downitem");
    m_ShopDownWeaponItemList.clear();
    m_ShopDownWeaponItemList.reserve(WeaponTable::list.size());
    for (size_t i = 0; i < WeaponTable::list.size(); ++i) {
        engine::SceneObject* obj = item && content ? engine::Templates::Clone(*item, content) : nullptr;
        ShopDownWeaponItem entry;
        entry.m_Id = int32_t(i);
        // The card keeps a pointer into WeaponTable::list, so that list must not be rebuilt while
        // the page is in use. An entry without a scene object is still added, which keeps card
        // positions equal to table positions.
        entry.m_Weapon = &WeaponTable::list[i];
        if (obj) {
            obj->SetName("weaponitem" + std::to_string(i + 1));
            obj->SetActive(true);
            // Scripts and tests reach each card by its name.
            shop.nodedic[obj->name()] = obj->ref();
            ShopUi::SetSprite(obj, "icon", entry.m_Weapon->WeaponID);
            entry.root = obj->ref();
        }
        m_ShopDownWeaponItemList.push_back(entry);
    }
    // Bound after the list is complete: the handlers keep their item's address.
    for (auto& entry : m_ShopDownWeaponItemList)
        shop.AddShopButton(ShopUi::OnClick(entry.root.Get(), "", [&entry] { entry.OnClickDownWeapon(); }));
    if (item) item->SetActive(false);
    UserData* u = UserData::instance;
    // Trials from before are dropped when the page is set up, ahead of the first drawing.
    if (u) u->ClearTryWeapon();
    m_ShopRightWeaponItemList.assign(1, ShopRightWeaponItem{});
    if (engine::SceneObject* right = At(page, "right")) m_ShopRightWeaponItemList[0].root = right->ref();
    ShopUi::OnClick(page, "right/change", [this] { m_ShopRightWeaponItemList[0].ChangeCurrentWeapon(); });
    shop.AddShopButton(ShopUi::OnClick(page, "tryandbuybtn/buybtn", [this] { OnClickBuyWeapon(); }));
    shop.AddShopButton(ShopUi::OnClick(page, "tryandbuybtn/trybtn", [this] { OnClickTryUseButton(); }));
    shop.AddShopButton(ShopUi::OnClick(page, "usebtn", [this] { OnClickUse(); }));
    // The model bobs 50 units up and back without end, two seconds each way. The tween is kept so
    // that Shutdown can stop it.
    if (engine::SceneObject* holder = At(page, "model"))
        m_Tweens.push_back(engine::Tweens::LocalMoveY(holder->transform(), holder->transform().localPosition().y + 50, 2)
                               .SetEase(engine::Ease::InOutSine)
                               .SetLoops(-1, engine::LoopType::Yoyo));
    if (auto* scroll = ShopUi::At(page, "down/Scroll View"))
        if (auto* sr = scroll->GetComponent<engine::ScrollRect>())
            sr->onValueChanged.AddListener([this](engine::Vec2) { ShopUi::SetActive(m_Page.Get(), "down/weaponSlideSym", false); });
    if (!m_listening) {
        Msger::AddListener(kHideFx, this, &ShopWeaponPanel::HideModelAndFx);
        Msger::AddListener(kShowFx, this, &ShopWeaponPanel::ShowModelAndFx);
        Msger::AddListener(kSlideSym, this, &ShopWeaponPanel::ShowSlideSym);
        m_listening = true;
    }
}

void ShopWeaponPanel::Shutdown() {
    // The listeners hold `this` and the bobbing has no end of its own, so both must be stopped
    // before the page goes away. m_listening lets the destructor call this again without removing
    // anything twice.
    for (auto& t : m_Tweens) t.Kill();
    m_Tweens.clear();
    if (m_listening) {
        Msger::RemoveListener(kHideFx, this, &ShopWeaponPanel::HideModelAndFx);
        Msger::RemoveListener(kShowFx, this, &ShopWeaponPanel::ShowModelAndFx);
        Msger::RemoveListener(kSlideSym, this, &ShopWeaponPanel::ShowSlideSym);
        m_listening = false;
    }
    if (instance == this) instance = nullptr;
}

void ShopWeaponPanel::Show() {
    if (!m_Page) return;
    if (auto* scroll = At(m_Page.Get(), "down/Scroll View"))
        if (auto* sr = scroll->GetComponent<engine::ScrollRect>()) {
            // Scrolling is stopped first, so that leftover speed cannot carry the list away from
            // the position set next.
            sr->StopMovement();
            sr->SetNormalizedPosition(engine::Vec2{0, 1});
        }
    ShowCurrentWeaponInfo(WeaponShop::FirstToShow());
    // ShowCurrentWeaponInfo redraws the cards itself but returns early for an id missing from the
    // table; this call draws them in that case too.
    RedrawItems();
}

void ShopWeaponPanel::RedrawItems() {
    for (auto& item : m_ShopDownWeaponItemList) item.RefreshDownWeapon(m_CurrentWeaponId);
    for (auto& item : m_ShopRightWeaponItemList) item.InitRightWeapon();
}

void ShopWeaponPanel::ShowCurrentWeaponInfo(int32_t id) {
    engine::SceneObject* page = m_Page.Get();
    const Weapon* w = WeaponTable::Find(id);
    if (!page || !w) return;
    // Sprite and button are reset first because the previous weapon may have greyed them out for
    // lack of videos.
    ShopUi::SetSprite(page, "tryandbuybtn/buybtn", "btn_2nd_4");
    if (auto* b = ShopUi::ButtonAt(page, "tryandbuybtn/buybtn")) b->SetInteractable(true);
    // Set before RedrawItems, which marks the card whose weapon equals this id.
    m_CurrentWeaponId = id;
    if (!w->LanguageID.empty()) ShopUi::SetLanguage(page, "weaponname", w->LanguageID[0]);
    RedrawItems();
    if (engine::SceneObject* holder = At(page, "model"))
        for (size_t i = 0; i < holder->childCount(); ++i) {
            const bool on = holder->child(i)->name() == w->WeaponID;
            holder->child(i)->SetActive(on);
            if (on) m_CurModelIndex = int32_t(i);
        }
    const BuyKind kind = WeaponShop::KindOf(*w);
    if (kind == BuyKind::Owned) {
        // Remembers whether the buy and try group belongs on screen, so ShowModelAndFx can restore
        // it after a guide. Without it, closing a guide over an owned weapon would bring the group
        // up.
        m_TryAndBuyActive = false;
        ShopUi::SetActive(page, "tryandbuybtn", false);
        ShopUi::SetActive(page, "usebtn", id != WeaponShop::EquippedId());
    } else {
        m_TryAndBuyActive = true;
        ShopUi::SetActive(page, "tryandbuybtn", true);
        ShopUi::SetActive(page, "usebtn", false);
        ShopUi::SetActive(page, "tryandbuybtn/signinnote", kind == BuyKind::SignInOnly);
        ShopUi::SetActive(page, "tryandbuybtn/buybtn", kind != BuyKind::SignInOnly);
        ShopUi::SetActive(page, "tryandbuybtn/pricetext", kind != BuyKind::SignInOnly);
        if (kind == BuyKind::ByVideos) {
            const int32_t count = UserData::instance ? UserData::instance->AdCount() : 0;
            // Too few videos leave the button visible but disabled, with the progress beside it: 2
            // watched of 5 ends in " ( 2 / 5 ) ". When the target is reached, the reset above
            // leaves the button enabled.
            if (!WeaponShop::VideosReached(*w)) {
                if (auto* b = ShopUi::ButtonAt(page, "tryandbuybtn/buybtn")) b->SetInteractable(false);
                ShopUi::SetSprite(page, "tryandbuybtn/buybtn", "btn_2nd_5");
            }
            ShopUi::SetText(page, "tryandbuybtn/pricetext",
                            LocalizeCore::Get(kVideosWatched) + " ( " + std::to_string(count) + " / " +
                                std::to_string(w->ADtimes) + " ) ");
        } else if (kind == BuyKind::ByPrice) {
            ShopUi::SetText(page, "tryandbuybtn/pricetext", PriceLine(*w));
        }
        ShopUi::SetLanguage(page, "tryandbuybtn/buybtn/Text", kBuy);
        ShopUi::SetText(page, "tryandbuybtn/trybtn/count", WeaponShop::OnTrial(id) ? "(1/1)" : "(0/1)");
    }
    ShopUi::SetActive(page, "inusenote", kind == BuyKind::Owned && id == WeaponShop::EquippedId());
    const bool zh = !LocalizeCore::IsEnglish();
    ShopUi::SetSprite(page, "lcard", zh ? w->LiconCN : w->LiconEN);
    ShopUi::SetSprite(page, "rcard", zh ? w->RiconCN : w->RiconEN);
    for (const char* card : {"lcard", "rcard"})
        if (engine::Image* img = ShopUi::ImageAt(page, card)) {
            // Starts transparent so that the cards fade in over one second at each call, even when
            // the same weapon is shown again.
            img->SetAlpha(0);
            m_Tweens.push_back(engine::Tweens::FadeTo(*img, 1, 1));
        }
}

void ShopWeaponPanel::OnClickBuyWeapon() {
    const Weapon* w = WeaponTable::Find(m_CurrentWeaponId);
    if (!w || !m_Shop) return;
    // Copied because the dialog's callbacks run later, when m_CurrentWeaponId may name another
    // weapon.
    const int32_t id = w->Id;
    // A weapon paid for with watched videos has no price to confirm, so it is bought without the
    // dialog. Kinds other than ByVideos and ByPrice fall out at the next test.
    if (WeaponShop::KindOf(*w) == BuyKind::ByVideos) {
        if (WeaponShop::Buy(id)) Bought(id);
        return;
    }
    if (WeaponShop::KindOf(*w) != BuyKind::ByPrice) return;
    ShopUi::SetActive(m_Page.Get(), "buyfx", false);
    // The dialog text is the word for buying, with a space in English, followed by the weapon's
    // name; a weapon without language ids passes 0. Bought runs after WeaponShop::Buy has returned
    // true.
    m_Shop->OfferPurchase(w->StoreID, w->LanguageID.empty() ? 0 : w->LanguageID[0], LocalizeCore::Get(kBuy) + (LocalizeCore::IsEnglish() ? " " : ""),
                          ShopCore::kNoDiscount, [id] { return WeaponShop::Buy(id); }, [this, id] { Bought(id); });
}

void ShopWeaponPanel::Bought(int32_t id) {
    // The view is redrawn first, so the buttons already show the new owner state while the effect
    // plays.
    ShowCurrentWeaponInfo(id);
    if (engine::SceneObject* fx = At(m_Page.Get(), "buyfx")) {
        fx->SetActive(true);
        fx->transform().SetLocalScale(engine::Vec3{0.4f, 0.4f, 1});
        // The callback keeps an ObjectRef and tests it, because the scene object may be gone when
        // the half second is over.
        engine::ObjectRef burst = fx->ref();
        m_Tweens.push_back(engine::Tweens::ScaleTo(fx->transform(), 1.3f, 0.5f)
                               .SetEase(engine::Ease::OutBack)
                               .OnComplete([burst] {
                                   if (engine::SceneObject* o = burst.Get()) o->SetActive(false);
                               }));
    }
}

void ShopWeaponPanel::UseWeapon(int32_t id) {
    // A refused Equip leaves the cards and the detail view as they are.
    if (!WeaponShop::Equip(id)) return;
    for (auto& r : m_ShopRightWeaponItemList) r.OnClickChangeImage(false);
    RedrawItems();
    ShowCurrentWeaponInfo(id);
}

void ShopWeaponPanel::OnClickUse() {
    ShopUi::SetActive(m_Page.Get(), "usebtn", false);
    UseWeapon(m_CurrentWeaponId);
    ShopUi::SetActive(m_Page.Get(), "inusenote", true);
}

void ShopWeaponPanel::OnClickTryUseButton() {
    const int32_t id = m_CurrentWeaponId;
    // The same button has two uses: without a trial it requests a reward video, and with one it
    // equips the weapon.
    if (WeaponShop::OnTrial(id)) {
        ShopUi::SetActive(m_Page.Get(), "tryandbuybtn", false);
        UseWeapon(id);
        return;
    }
    // The id is captured so that the trial goes to the weapon asked for, even if another card is
    // chosen meanwhile. It is granted even when the page has gone; the redraw is skipped then.
    ADCore::RequestReward([id] {
        WeaponShop::GrantTrial(id);
        if (ShopWeaponPanel* page = ShopWeaponPanel::instance) {
            page->RedrawItems();
            page->ShowCurrentWeaponInfo(id);
        }
    });
}

void ShopWeaponPanel::HideModelAndFx() {
    // m_TryAndBuyActive is left alone here, since ShowModelAndFx needs it to tell whether the
    // group was in use.
    ShopUi::SetActive(m_Page.Get(), "tryandbuybtn", false);
    ShopUi::SetActive(m_Page.Get(), "fxui_store_stagelight", false);
    ShopUi::SetActive(m_Page.Get(), "model", false);
}

void ShopWeaponPanel::ShowModelAndFx() {
    ShopUi::SetActive(m_Page.Get(), "tryandbuybtn", m_TryAndBuyActive);
    ShopUi::SetActive(m_Page.Get(), "fxui_store_stagelight", true);
    ShopUi::SetActive(m_Page.Get(), "model", true);
}

// Runs on the kSlideSym message; the next scroll of the list hides the sign again through the
// listener added in Init.
void ShopWeaponPanel::ShowSlideSym() { ShopUi::SetActive(m_Page.Get(), "down/weaponSlideSym", true); }
