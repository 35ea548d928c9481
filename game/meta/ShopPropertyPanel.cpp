/*
 * Draws the gene tab from the profile's TalentData and turns taps into GeneShop calls. Init clones
 * one scene template into eight slot views, wires the buttons and registers message listeners;
 * Show redraws them when the tab opens, so Init has to run first. A reroll tap asks
 * GeneShop::NextStep and leads to the free dialog, the half-price guide or
 * ShopPanel::OfferPurchase, and the views are redrawn once GeneShop has reported success. Slots
 * reach the page through the static `instance`, which Shutdown clears after ending the stored
 * tweens and the listeners.
 */
#include "game/meta/ShopPropertyPanel.h"

#include <functional>

#include "engine/scene/Template.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundCore.h"
#include "game/framework/Msger.h"
#include "game/framework/TimeUtil.h"
#include "game/meta/GeneShop.h"
#include "game/meta/ShopCore.h"
#include "game/meta/ShopPanel.h"
#include "game/meta/ShopWidgets.h"
#include "game/profile/PlayerTalent.h"
#include "game/ui/GuideCore.h"
#include "game/profile/UserData.h"
#include "game/services/ADCore.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/UiStyle.h"

ShopPropertyPanel* ShopPropertyPanel::instance = nullptr;

namespace {
using GeneShop::SlotState;
using ShopUi::At;

constexpr const char* kShowModel = "ShowPlayerModelAndStageFx";
constexpr const char* kHideModel = "HidePlayerModelAndStageFx";
constexpr int32_t kNameUntilShown = 61, kBuyLabel = 82, kUnlockPrevious = 83, kSignInOnly = 229;
constexpr int32_t kRefreshAllLabel = 50, kFreeValueLabel = 373, kFreeRefreshAllLabel = 371;
// kOpenSlotText and kRefreshAllText are the first ids of a run, to which the slot number or the
// number of locked genes is added. Slot 3 reads language 44, and the eight slots take 41 to 48,
// just below the value reroll text.
constexpr int32_t kOpenSlotText = 41, kValueRerollText = 49, kRefreshAllText = 51;
constexpr int32_t kVipRefreshAllLabel = 212, kVipValueLabel = 213;
constexpr int32_t kSoundTalentOut = 105, kSoundNewTalent = 107, kSoundFanfare = 102;
constexpr int32_t kSwordWeapon = 6;
// Slots, locks, the daily free uses.

TalentData& Genes() { return UserData::instance->PlayerProperty(); }

const char* QualityColor(int32_t q) {
    switch (q) {
        case 1: return "#cddaff";
        case 2: return "#12a1ff";
        case 3: return "#db31ff";
        case 4: return "#fc011a";
        default: return "#ffffff";
    }
}

// Value tiers: 0 below 13, 1 for 13-20, 2 for 21-25, 3 for 26-30.
int32_t Tier(int32_t index) {
    if (index >= 13 && index <= 20) return 1;
    if (index >= 21 && index <= 25) return 2;
    if (index >= 26 && index <= 30) return 3;
    return 0;
}

const char* TierColor(int32_t index) {
    if (index > 30) return "#ffffff";
    static const char* colors[] = {"#cddaff", "#12a1ff", "#db31ff", "#fc011a"};
    return colors[Tier(index)];
}

const char* GeneIcon(int32_t type) {
    static const char* icons[] = {"gene_card",  "gene_speed",  "gene_range",     "gene_hp",   "gene_diamond",
                                  "gene_attack", "gene_rage",  "gene_gold",      "gene_knockback",
                                  "gene_crit",  "gene_skill",  "gene_exp",       "gene_card"};
    // The type itself is the index and entry 0 is the fallback: type 5 gives gene_attack, while 0,
    // 13 or a negative type gives gene_card. A new type needs an entry at its own index and a
    // higher bound here.
    return type >= 1 && type <= 12 ? icons[type] : icons[0];
}

// The flag lives in the profile under the Ads row's name. A missing row or profile reads as not
// set; a stored value other than "0" reads as set.
bool HalfPriceFlag(int32_t adsType) {
    const Ads* row = UserData::GetAds(adsType);
    return row && UserData::instance && UserData::instance->GetData(row->Name) != "0";
}

float LocalX(engine::SceneObject* o) { return o ? o->transform().localPosition().x : 0; }
}  // namespace

// ---------------------------------------------------------------- one slot

void ShopPropertyItem::Bind(ShopPanel& shop, engine::SceneObject* obj, int32_t id) {
    // Id and root are stored before the null test, so a slot without a scene object has an empty
    // root, on which RefreshItem returns early. The handlers below keep `this`, so the slot must
    // stay at its address, as an element of the page's array does.
    m_Id = id;
    root = obj ? obj->ref() : engine::ObjectRef();
    if (!obj) return;
    shop.AddShopButton(ShopUi::OnClick(obj, "propertyinfo/propertystate/Image", [this] { OnClickTalentLock(); }));
    shop.AddShopButton(ShopUi::OnClick(obj, "propertylock/buytextbg", [this] { OnClickOpenProperty(); }));
    shop.AddShopButton(ShopUi::OnClick(obj, "propertyinfo/refreshproperty", [this] { OnClickChangeTalentValue(); }));
    ShopUi::SetLanguage(obj, "propertyinfo/propertyname", kNameUntilShown);
    ShopUi::SetLanguage(obj, "propertylock/buytextbg/Text", kBuyLabel);
    ShopUi::SetLanguage(obj, "propertyunlock/Text", id >= 6 ? kSignInOnly : kUnlockPrevious);
    RefreshItem(false);
}

void ShopPropertyItem::RefreshItem(bool isPlay) {
    engine::SceneObject* obj = root.Get();
    if (!obj || !UserData::instance) return;
    const TalentData& t = Genes();
    const SlotState state = GeneShop::StateOf(t, m_Id);
    ShopUi::SetActive(obj, "propertyunlock", state == SlotState::Unavailable);
    ShopUi::SetActive(obj, "propertylock", state == SlotState::Buyable);
    ShopUi::SetActive(obj, "propertyinfo", state == SlotState::Open);
    if (state == SlotState::Buyable) {
        const ShopPrice p = ShopCore::ChargedPrice(GeneShop::OpenSlotStoreId(t));
        std::string price = std::to_string(p.gold);
        if (p.diamonds) price += "  +" + std::to_string(p.diamonds);
        ShopUi::SetText(obj, "propertylock/price", price);
        ShopUi::SetActive(obj, "propertylock/diamondicon", p.diamonds != 0);
    }
    if (state != SlotState::Open) {
        // With no talent, RefreshValueText returns and PlayQualityFx sees quality 0, so a closed
        // slot does not reuse the text or glow of an earlier gene.
        m_Talent = nullptr;
        return;
    }
    m_Talent = GeneShop::TalentOf(t, m_Id);
    const bool unlocked = m_Id < int32_t(t.IsChange.size()) && t.IsChange[size_t(m_Id)];
    ShopUi::SetSprite(obj, "propertyinfo/propertystate/Image", unlocked ? "propertylock1" : "propertylock2");
    if (!m_Talent) return;
    ShopUi::SetLanguage(obj, "propertyinfo/propertyname", m_Talent->NameID);
    ShopUi::SetColor(ShopUi::TextAt(obj, "propertyinfo/propertyname"), QualityColor(m_Talent->Quality));
    ShopUi::SetSprite(obj, "propertyinfo", "property" + std::to_string(std::clamp(m_Talent->Quality, 1, 4)));
    ShopUi::SetSprite(obj, "propertyinfo/icon", GeneIcon(m_Talent->Type));
    RefreshValueText();
    if (auto* b = ShopUi::ButtonAt(obj, "propertyinfo/refreshproperty"))
        b->SetInteractable(GeneShop::ValueRerollOffered(t, m_Id));
    ShopUi::SetActive(obj, "propertyinfo/refreshproperty", GeneShop::ValueRerollOffered(t, m_Id));
    if (isPlay && m_Talent->Quality > 1) SoundCore::Play(100 + m_Talent->Quality);
}

void ShopPropertyItem::RefreshValueText() {
    engine::SceneObject* obj = root.Get();
    if (!obj || !m_Talent) return;
    const TalentData& t = Genes();
    const int32_t index = m_Id < int32_t(t.TalentIndexList.size()) ? t.TalentIndexList[size_t(m_Id)] : 0;
    // A gene of kRogueTalentType shows its description as written; for the others the slot's
    // amount is filled in. A slot with no entry in TalentIndexList gets index 0 and so the lowest
    // tier's colour.
    const std::string text = m_Talent->Type == GeneShop::kRogueTalentType
                                 ? LocalizeCore::Get(m_Talent->DescribeID)
                                 : ShopUi::FillPercent(LocalizeCore::Get(m_Talent->DescribeID), GeneShop::AmountOf(t, m_Id));
    ShopUi::SetText(obj, "propertyinfo/propertydescribe", text);
    ShopUi::SetColor(ShopUi::TextAt(obj, "propertyinfo/propertydescribe"), TierColor(index));
}

void ShopPropertyItem::PlayQualityFx(bool sound) {
    engine::SceneObject* obj = root.Get();
    // Quality is read from m_Talent, so RefreshItem has to run before this. A null talent counts
    // as 0, which turns the glow off and plays nothing; quality 3 glows and plays sound 103.
    const int32_t q = m_Talent ? m_Talent->Quality : 0;
    ShopUi::SetActive(obj, "propertyinfo/qualityfx", q >= 2);
    if (engine::Image* glow = ShopUi::ImageAt(obj, "propertyinfo/qualityfx"))
        glow->color = UiSkin::Color(QualityColor(q), engine::Vec4{1, 1, 1, 1});
    if (sound && q >= 2) SoundCore::Play(100 + q);
}

void ShopPropertyItem::PlayValueFx() {
    engine::SceneObject* obj = root.Get();
    const TalentData& t = Genes();
    const int32_t index = m_Id < int32_t(t.TalentIndexList.size()) ? t.TalentIndexList[size_t(m_Id)] : 0;
    const int32_t tier = index > 30 ? 0 : Tier(index);
    if (tier > 0) SoundCore::Play(108 + tier);
    if (engine::SceneObject* v = At(obj, "propertyinfo/propertydescribe")) {
        v->transform().SetLocalScale(engine::Vec3{1.35f, 1.35f, 1});
        engine::Tweens::ScaleTo(v->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
}

void ShopPropertyItem::OnClickOpenProperty() {
    ShopPanel* shop = ShopPanel::instance;
    if (!shop || GeneShop::StateOf(Genes(), m_Id) != SlotState::Buyable) return;
    shop->OfferPurchase(GeneShop::OpenSlotStoreId(Genes()), kOpenSlotText + m_Id, "", ShopCore::kNoDiscount,
                        &GeneShop::OpenNextSlot, [this] {
                            // The slot is part of the page, so `this` is valid only while the page
                            // exists, and the instance is tested before any member is used.
                            // RedrawSlots must come before PlayQualityFx: it sets m_Talent, which
                            // was null while the slot was closed and would give neither glow nor
                            // sound.
                            ShopPropertyPanel* page = ShopPropertyPanel::instance;
                            if (!page) return;
                            page->RefreshAllInfo();
                            page->RedrawSlots(false);
                            page->RefreshAllButton();
                            PlayQualityFx(true);
                            SoundCore::Play(kSoundNewTalent);
                        });
}

void ShopPropertyItem::OnClickTalentLock() {
    if (!GeneShop::ToggleLock(m_Id)) return;
    RefreshItem(false);
    if (ShopPropertyPanel::instance) ShopPropertyPanel::instance->RefreshAllButton();
}

void ShopPropertyItem::OnClickChangeTalentValue() {
    ShopPanel* shop = ShopPanel::instance;
    ShopPropertyPanel* page = ShopPropertyPanel::instance;
    if (!shop || !page || !GeneShop::ValueRerollOffered(Genes(), m_Id)) return;
    auto redraw = [this] {
        RefreshValueText();
        PlayValueFx();
        if (ShopPropertyPanel::instance) ShopPropertyPanel::instance->RefreshAllInfo();
    };
    // Free opens a dialog whose button does the reroll. HalfPriceHint records the hint and shows
    // the guide without rerolling, so the player has to tap again. Paid goes through the shop's
    // dialog. The bool passed to RerollValue tells free from paid, and both routes redraw only
    // after it returned true.
    switch (GeneShop::NextStep(GeneShop::RerollKind::Value)) {
        case GeneShop::RerollStep::Free:
            page->ShowFreeDialog(kFreeValueLabel, GeneShop::FreeUsesToday(GeneShop::RerollKind::Value),
                                 [this, redraw] {
                                     if (GeneShop::RerollValue(m_Id, true)) redraw();
                                 });
            break;
        case GeneShop::RerollStep::HalfPriceHint:
            GeneShop::MarkHintShown(GeneShop::RerollKind::Value);
            page->ShowImageGuide(GuideId::HalfPriceVipGuide);
            break;
        case GeneShop::RerollStep::Paid:
            shop->OfferPurchase(ShopCore::kValueRerollRow, kValueRerollText, "", ShopCore::kValueRerollHalf,
                                [this] { return GeneShop::RerollValue(m_Id, false); }, redraw);
            break;
    }
}

// ---------------------------------------------------------------- summary row

bool ProperAllInfoItem::Init() {
    engine::SceneObject* obj = root.Get();
    if (!obj || !UserData::instance) return false;
    const PlayerTalent t = PlayerTalent::From(Genes());
    // m_Id indexes sums and texts alike, so both lists must keep the order of the row objects in
    // the scene: row 2 shows HpTalent with language 74. An id outside 0 to 7 returns before either
    // array is read and leaves the object as it was.
    const float sums[] = {t.MoveSpeedTalent, t.AtkRangeTalent, t.HpTalent,   t.AtkTalent,
                          t.AngerTalent,     t.RepelTalent,    t.CritTalent, t.ExpTalent};
    static const int32_t texts[] = {72, 73, 74, 76, 77, 79, 80, 308};
    if (m_Id < 0 || m_Id >= 8) return false;
    const float sum = sums[m_Id];
    // Switched on as well as off, because a row hidden at sum 0 has to come back once a gene adds
    // to it.
    obj->SetActive(sum != 0);
    if (sum == 0) return false;
    if (auto* label = obj->GetComponentInChildren<engine::Text>(true))
        label->SetText(ShopUi::FillPercent(LocalizeCore::Get(texts[m_Id]), sum));
    return true;
}

// ---------------------------------------------------------------- the page

ShopPropertyPanel::~ShopPropertyPanel() { Shutdown(); }

void ShopPropertyPanel::Init(ShopPanel& shop, engine::SceneObject* page) {
    instance = this;
    m_Shop = &shop;
    m_Page = page ? page->ref() : engine::ObjectRef();
    if (!page) return;
    engine::SceneObject* content = At(page, "propertyinfo/propertycontent");
    engine::SceneObject* item = At(page, "propertyitem");
    for (int32_t i = 0; i < GeneShop::kSlots; ++i) {
        engine::SceneObject* obj = item && content ? engine::Templates::Clone(*item, content) : nullptr;
        if (obj) {
            obj->SetName("propertyitem" + std::to_string(i));
            obj->SetActive(true);
            shop.nodedic[obj->name()] = obj->ref();
            // Two rows of four.
            obj->transform().SetLocalPosition(engine::Vec3{float(i % 4) * 300 - 450, i < 4 ? 150.0f : -150.0f, 0});
            // Saved once as the slot's resting place, one of -450, -150, 150 or 450. Reading the
            // position later, in the middle of a slide, would let the slot drift out of its
            // column.
            m_HomeX[size_t(i)] = LocalX(obj);
        }
        m_ShopPropertyItemList[size_t(i)].Bind(shop, obj, i);
    }
    if (item) item->SetActive(false);
    shop.AddShopButton(ShopUi::OnClick(page, "propertyinfo/btnrefreshallproperty", [this] { OnClickRefreshAllTalent(); }));
    shop.AddShopButton(ShopUi::OnClick(page, "propertyinfo/RefreshValueVipBtn", [this] { OnClickRefreshValueVips(); }));
    shop.AddShopButton(ShopUi::OnClick(page, "btnHelp", [this] { OnClickHelp(); }));
    // The two dialog buttons are not passed to AddShopButton, so they are not among those disabled
    // during a refresh. btnHintOk also broadcasts kShowModel to undo the kHideModel sent by
    // ShowHint.
    ShopUi::OnClick(page, "freetips/btnFreeClose", [this] { ShopUi::SetActive(m_Page.Get(), "freetips", false); });
    ShopUi::OnClick(page, "halfpricehint/btnHintOk", [this] {
        ShopUi::SetActive(m_Page.Get(), "halfpricehint", false);
        Msger::Broadcast(kShowModel);
    });
    ShopUi::SetLanguage(page, "propertyinfo/btnrefreshallproperty/Text", kRefreshAllLabel);
    ShopUi::SetLanguage(page, "freetips/freetipsText", kFreeValueLabel);
    // Keeps a second Init from registering the same handlers twice; Shutdown resets the flag when
    // it removes them.
    if (!m_listening) {
        Msger::AddListener(kShowModel, this, &ShopPropertyPanel::ShowModel);
        Msger::AddListener(kHideModel, this, &ShopPropertyPanel::HideModel);
        m_listening = true;
    }
    m_ProperAllInfoItemList.clear();
    if (engine::SceneObject* rows = At(page, "propertyshow/proinfo"))
        for (size_t i = 0; i < rows->childCount(); ++i) {
            ProperAllInfoItem row;
            row.m_Id = int32_t(i);
            row.root = rows->child(i)->ref();
            m_ProperAllInfoItemList.push_back(row);
        }
    RefreshAllButton();
    RefreshAllInfo();
}

void ShopPropertyPanel::Shutdown() {
    // Slide callbacks and listeners hold `this`, so they are ended before the page goes away. The
    // destructor calls this too, and a repeated call finds nothing left to do.
    for (auto& t : m_Tweens) t.Kill();
    m_Tweens.clear();
    if (m_listening) {
        Msger::RemoveListener(kShowModel, this, &ShopPropertyPanel::ShowModel);
        Msger::RemoveListener(kHideModel, this, &ShopPropertyPanel::HideModel);
        m_listening = false;
    }
    // Cleared only if it still points here, so shutting down an old page does not unhook a newer
    // one whose Init has already run.
    if (instance == this) instance = nullptr;
}

void ShopPropertyPanel::Show() {
    engine::SceneObject* page = m_Page.Get();
    if (!page || !UserData::instance) return;
    // The gene lab explains itself on the first visit.
    if (!GuideCore::Showed(GuideId::ShopGeneGuide)) ShowImageGuide(GuideId::ShopGeneGuide);
    int32_t fanfare = 0;
    for (auto& item : m_ShopPropertyItemList) {
        // RefreshItem goes first because it sets the talent that colours the glow. Sound is off,
        // or each slot of quality 2 or more would play its own at the same moment.
        item.RefreshItem(false);
        item.PlayQualityFx(false);
    }
    for (int32_t id : Genes().TalentIdList) {
        if (id >= 13 && id <= 20) fanfare = 1;
        else if (id >= 21 && id <= 25) fanfare = 2;
        else if (id >= 26 && id <= 30) fanfare = 3;
    }
    SoundCore::Play(kSoundFanfare + fanfare);
    PoseModel();
    ShopUi::SetActive(page, "freetips", false);
    ShopUi::SetActive(page, "halfpricehint", false);
    RefreshVipButton();
    RefreshAllButton();
    RefreshAllInfo();
}

void ShopPropertyPanel::PoseModel() {
    engine::SceneObject* holder = At(m_Page.Get(), "model/weapon");
    if (!holder) return;
    const auto& use = UserData::instance->PlayerWeapon().UseWeaponList;
    // An empty weapon list falls back to weapon 1. Child names count from 0 and weapon ids from 1,
    // so weapon 6 shows W_5. Only the children are switched, so a model hidden for a guide stays
    // hidden.
    const int32_t weapon = use.empty() ? 1 : use.front();
    const std::string wanted = "W_" + std::to_string(weapon - 1);
    for (engine::SceneObject* c : holder->children()) c->SetActive(c->name() == wanted);
    // The sword is held low, like the run pose.
    holder->transform().SetLocalEulerAngles(engine::Vec3{0, 0, weapon == kSwordWeapon ? -35.0f : 0.0f});
}

void ShopPropertyPanel::ShowModel() {
    ShopUi::SetActive(m_Page.Get(), "model", true);
    ShopUi::SetActive(m_Page.Get(), "fxui_store_stagelight", true);
}

void ShopPropertyPanel::HideModel() {
    ShopUi::SetActive(m_Page.Get(), "model", false);
    ShopUi::SetActive(m_Page.Get(), "fxui_store_stagelight", false);
}

void ShopPropertyPanel::RedrawSlots(bool isPlay) {
    for (auto& item : m_ShopPropertyItemList) item.RefreshItem(isPlay);
}

void ShopPropertyPanel::RefreshAllButton() {
    if (!UserData::instance) return;
    ShopUi::SetActive(m_Page.Get(), "propertyinfo/btnrefreshallproperty", GeneShop::RefreshAllOffered(Genes()));
}

void ShopPropertyPanel::RefreshAllInfo() {
    bool any = false;
    // Init stands to the left of `||` so that it runs for each row; the other way round, the first
    // visible row would stop the rest from being updated.
    for (auto& row : m_ProperAllInfoItemList) any = row.Init() || any;
    ShopUi::SetActive(m_Page.Get(), "propertyshow", UserData::instance && Genes().OpenCount > 0);
    (void)any;
}

void ShopPropertyPanel::RefreshVipButton() {
    engine::SceneObject* page = m_Page.Get();
    // Ads row 6 is the half price for refreshing all genes, row 7 the one for a value reroll. They
    // are earned in that order: the button offers row 6 until it is set, then row 7, and
    // disappears when both are.
    const bool all = HalfPriceFlag(6), value = HalfPriceFlag(7);
    ShopUi::SetActive(page, "propertyinfo/RefreshValueVipBtn", !(all && value));
    ShopUi::SetSprite(page, "propertyinfo/RefreshValueVipBtn/icon", all ? "img_ad_vip50_2" : "img_ad_vip50");
    ShopUi::SetLanguage(page, "propertyinfo/RefreshValueVipBtn/RefreshValueVipBtnText",
                        all ? kVipValueLabel : kVipRefreshAllLabel);
}

void ShopPropertyPanel::OnClickRefreshValueVips() {
    // The callback captures nothing and looks up the profile and the page when the reward arrives,
    // since the page may be gone by then. The flags are read at that moment too.
    ADCore::RequestReward([] {
        UserData* u = UserData::instance;
        if (!u) return;
        if (!HalfPriceFlag(6)) {
            if (const Ads* row = UserData::GetAds(6)) u->SetData(row->Name, "1");
        } else if (!HalfPriceFlag(7)) {
            if (const Ads* row = UserData::GetAds(7)) u->SetData(row->Name, "1");
        }
        if (ShopPropertyPanel::instance) ShopPropertyPanel::instance->RefreshVipButton();
    });
}

void ShopPropertyPanel::OnClickHelp() { ShowImageGuide(GuideId::ShopGeneGuide); }

// The model stands over the pages' pictures; it steps aside while a guide is up.
void ShopPropertyPanel::ShowImageGuide(GuideId id) {
    Msger::Broadcast(kHideModel);
    GuideCore::SetImageGuide(id, [] { Msger::Broadcast(kShowModel); });
}

void ShopPropertyPanel::ShowFreeDialog(int32_t languageId, int32_t used, std::function<void()> use) {
    engine::SceneObject* page = m_Page.Get();
    ShopUi::SetText(page, "freetips/freetipsText",
                    LocalizeCore::Get(languageId) + "(" + std::to_string(used) + " / " +
                        std::to_string(GeneShop::kFreeUsesPerDay) + ")");
    // Bound at each opening because `use` differs between a slot's value reroll and the refresh of
    // all genes; the handler owns the callback after this method returns. Both dialogs are closed
    // before `use` runs, as it can start the slide animation.
    ShopUi::OnClick(page, "freetips/btnFreeUse", [this, use = std::move(use)] {
        ShopUi::SetActive(m_Page.Get(), "freetips", false);
        if (m_Shop) m_Shop->OnClickCloseTipsPanel();
        use();
    });
    ShopUi::SetActive(page, "freetips", true);
}

void ShopPropertyPanel::ShowHalfPriceHint(int32_t languageId) { ShowHint(LocalizeCore::Get(languageId), true); }

void ShopPropertyPanel::ShowHint(const std::string& text, bool halfPrice) {
    // Paired with the show broadcast in the btnHintOk handler. Another way to close this box must
    // send it too, or the model stays hidden.
    Msger::Broadcast(kHideModel);
    ShopUi::SetText(m_Page.Get(), "halfpricehint/hintText", text);
    ShopUi::SetActive(m_Page.Get(), "halfpricehint/vip", halfPrice);
    ShopUi::SetActive(m_Page.Get(), "halfpricehint", true);
}

void ShopPropertyPanel::OnClickRefreshAllTalent() {
    // m_Animating blocks a second refresh while slots are being revealed; it would reset
    // RefreshCount under the running chain.
    if (!m_Shop || m_Animating || !GeneShop::RefreshAllOffered(Genes())) return;
    switch (GeneShop::NextStep(GeneShop::RerollKind::All)) {
        case GeneShop::RerollStep::Free:
            ShowFreeDialog(kFreeRefreshAllLabel, GeneShop::FreeUsesToday(GeneShop::RerollKind::All), [this] {
                if (GeneShop::RefreshAll(true)) StartRefreshAnimation();
            });
            break;
        case GeneShop::RerollStep::HalfPriceHint:
            GeneShop::MarkHintShown(GeneShop::RerollKind::All);
            ShowImageGuide(GuideId::HalfPriceVipGuide);
            break;
        case GeneShop::RerollStep::Paid: {
            // The number of locked genes picks the dialog text, 53 for two of them. It is read
            // when the dialog opens, before any payment.
            const int32_t locked = Genes().LockTalentCount;
            m_Shop->OfferPurchase(GeneShop::RefreshAllStoreId(Genes()), kRefreshAllText + locked, "",
                                  ShopCore::kRefreshAllHalf, [] { return GeneShop::RefreshAll(false); },
                                  [this] { StartRefreshAnimation(); });
            break;
        }
    }
}

// The new rolls are already saved; the slide only reveals them slot by slot.
void ShopPropertyPanel::StartRefreshAnimation() {
    RefreshCount = 0;
    m_Animating = true;
    RefreshAllInfo();
    RefreshAllTalentAni();
}

void ShopPropertyPanel::RefreshAllTalentAni() {
    const TalentData& t = Genes();
    // End of the chain, reached at once when no slot is open. The buttons switched off by the
    // earlier steps come back here.
    if (RefreshCount >= t.OpenCount) {
        m_Animating = false;
        if (m_Shop) m_Shop->ShopBtnShow(true);
        return;
    }
    if (m_Shop) m_Shop->ShopBtnShow(false);
    const int32_t i = RefreshCount;
    ShopPropertyItem& item = m_ShopPropertyItemList[size_t(i)];
    engine::SceneObject* obj = item.root.Get();
    // A locked gene has nothing new to reveal, so its slot is passed over without a slide or a
    // wait, as is a slot with no scene object.
    const bool locked = i < int32_t(t.IsChange.size()) && !t.IsChange[size_t(i)];
    if (locked || !obj) {
        ++RefreshCount;
        RefreshAllTalentAni();
        return;
    }
    const float T = SomethingTable::list.empty() ? 0.3f : float(SomethingTable::list.front().StoreTime);
    const float home = m_HomeX[size_t(i)];
    // Slot 0 rests at -450: it slides out to 550, gets its new contents there, jumps to -750 and
    // slides back to -450, where the glow and sound play. Changing the contents at the far end
    // keeps the new gene hidden until the slot returns.
    m_Tweens.push_back(engine::Tweens::LocalMoveX(obj->transform(), home + 1000, T).OnComplete([this, i, home] {
        ShopPropertyItem& it = m_ShopPropertyItemList[size_t(i)];
        engine::SceneObject* o = it.root.Get();
        if (!o) return;
        SoundCore::Play(kSoundTalentOut);
        it.RefreshItem(false);
        o->transform().SetLocalPosition(engine::Vec3{home - 300, o->transform().localPosition().y, 0});
        m_Tweens.push_back(engine::Tweens::LocalMoveX(o->transform(), home, 0.4f).OnComplete([this, i] {
            m_ShopPropertyItemList[size_t(i)].PlayQualityFx(true);
        }));
    }));
    // The next slot starts after half the slide-out time, so neighbours overlap: with T at 0.3
    // they leave 0.15 seconds apart. The delay is kept in m_Tweens like the slides, so Shutdown
    // stops the chain as well.
    m_Tweens.push_back(TimeUtil::DelayInvoke([this] {
        ++RefreshCount;
        RefreshAllTalentAni();
    }, T / 2));
}
