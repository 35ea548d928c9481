/*
 * Builds the shop's video-offer page by cloning a template item for each Ads row, and pays a row
 * after its video. Init creates the items and wires their buttons, and Show redraws the counts and
 * resets the scroll view. A click passes through ADCore::RequestReward to GetAward, which pays,
 * redraws an open shop and queues the reward pop-up. A broadcast message turns the slide hint on
 * and scrolling turns it off; Shutdown ends that subscription.
 */
#include "game/meta/ShopAllAdPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/Msger.h"
#include "game/meta/AdOffers.h"
#include "game/meta/RewardCore.h"
#include "game/meta/ShopPanel.h"
#include "game/meta/ShopWidgets.h"
#include "game/services/ADCore.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/UiStyle.h"

namespace {
constexpr const char* kSlideSym = "ShowSlideSymAni";
constexpr int32_t kWatch = 188, kToday = 176, kUnlimited = 187;
// Effect glows by EfcID: gold, diamond, gold member, gold member 2, half price.
constexpr const char* kGlowColors[] = {"#ffd34d", "#7fdcff", "#ffb347", "#ff8a1f", "#c98bff"};
}  // namespace

void ShopAdItem::Redraw() {
    engine::SceneObject* obj = root.Get();
    if (!obj || !m_Ad) return;
    const int32_t count = AdOffers::CountToday(*m_Ad);
    // LimitTimes 0 means no daily limit. Otherwise the count follows the localized word, for
    // example "(2/5)" after two of five videos.
    const std::string line = m_Ad->LimitTimes != 0 ? LocalizeCore::Get(kToday) + "(" + std::to_string(count) + "/" +
                                                         std::to_string(m_Ad->LimitTimes) + ")"
                                                   : LocalizeCore::Get(kUnlimited);
    ShopUi::SetText(obj, "limit", line);
    if (auto* b = ShopUi::ButtonAt(obj, "btnad")) b->SetInteractable(!AdOffers::LimitReached(*m_Ad));
}

void ShopAdItem::OnClickAdBtn() {
    if (!m_Ad) return;
    // The button's look is only as fresh as the last Redraw, so the limit is tested again at the
    // click.
    if (AdOffers::LimitReached(*m_Ad)) {
        engine::Log::Info("今日已上限");
        return;
    }
    // The row outlives any panel; the payout redraws whatever page is there then.
    const Ads* row = m_Ad;
    ADCore::RequestReward([row] { GetAward(*row); });
}

void ShopAdItem::GetAward(const Ads& row) {
    // Paying comes first: the redraw then reads the state the payout left, and the pop-up needs
    // the text it returns.
    const std::string text = AdOffers::Pay(row);
    if (ShopPanel* shop = ShopPanel::instance) shop->Offers().Show();
    RewardCore::RewardEnQueue(row.IconName, text);
    HudCore::Show(HudTag::RewardPanel, HudOpenType::AddOpen);
}

ShopAllAdPanel::~ShopAllAdPanel() { Shutdown(); }

void ShopAllAdPanel::Init(ShopPanel& shop, engine::SceneObject* page) {
    m_Page = page ? page->ref() : engine::ObjectRef();
    if (!page) return;
    engine::SceneObject* content = ShopUi::At(page, "Scroll View/Content");
    engine::SceneObject* item = ShopUi::At(page, "aditem");
    m_Items.clear();
    m_Items.reserve(AdsTable::list.size());
    for (size_t i = 0; i < AdsTable::list.size(); ++i) {
        const Ads& row = AdsTable::list[i];
        ShopAdItem entry;
        entry.m_Id = int32_t(i);
        entry.m_Ad = &row;
        // With the template or the content object missing, the entry is still added but with an
        // empty root. Redraw skips such an entry, and m_Items keeps one element per Ads row.
        if (engine::SceneObject* obj = item && content ? engine::Templates::Clone(*item, content) : nullptr) {
            obj->SetName("aditem" + std::to_string(i + 1));
            obj->SetActive(true);
            shop.nodedic[obj->name()] = obj->ref();
            ShopUi::SetSprite(obj, "icon", row.IconName);
            ShopUi::SetSprite(obj, "", row.BGName);
            ShopUi::SetLanguage(obj, "title", row.LanguageID);
            ShopUi::SetLanguage(obj, "describe", row.LanguageID2);
            ShopUi::SetLanguage(obj, "btnad/Text", kWatch);
            // An EfcID outside 0 to 4 means no glow. This test also guards the index into
            // kGlowColors below.
            const bool glow = row.EfcID >= 0 && row.EfcID < int32_t(std::size(kGlowColors));
            ShopUi::SetActive(obj, "fx", glow);
            if (engine::Image* fx = ShopUi::ImageAt(obj, "fx"); fx && glow)
                fx->color = UiSkin::Color(kGlowColors[row.EfcID], fx->color);
            entry.root = obj->ref();
        }
        m_Items.push_back(entry);
    }
    // Wired in a second pass because each listener holds a reference to its element of m_Items.
    // Growing the vector after this could move the elements and leave the listeners dangling.
    for (auto& entry : m_Items)
        shop.AddShopButton(ShopUi::OnClick(entry.root.Get(), "btnad", [&entry] { entry.OnClickAdBtn(); }));
    // The template is hidden only after cloning; each clone was switched on above.
    if (item) item->SetActive(false);
    if (auto* scroll = ShopUi::At(page, "Scroll View"))
        if (auto* sr = scroll->GetComponent<engine::ScrollRect>())
            sr->onValueChanged.AddListener([this](engine::Vec2) { ShopUi::SetActive(m_Page.Get(), "shopSlideSym", false); });
    // Keeps a second Init from subscribing the same panel twice.
    if (!m_listening) {
        Msger::AddListener(kSlideSym, this, &ShopAllAdPanel::ShowSlideSym);
        m_listening = true;
    }
}

void ShopAllAdPanel::Shutdown() {
    // Both ShopPanel::OnDestroy and the destructor get here; the flag makes the second call do
    // nothing.
    if (m_listening) {
        Msger::RemoveListener(kSlideSym, this, &ShopAllAdPanel::ShowSlideSym);
        m_listening = false;
    }
}

void ShopAllAdPanel::Show() {
    for (auto& item : m_Items) item.Redraw();
    if (auto* scroll = ShopUi::At(m_Page.Get(), "Scroll View"))
        if (auto* sr = scroll->GetComponent<engine::ScrollRect>()) {
            sr->StopMovement();
            sr->SetNormalizedPosition(engine::Vec2{0, 0});
        }
}

void ShopAllAdPanel::ShowSlideSym() { ShopUi::SetActive(m_Page.Get(), "shopSlideSym", true); }
