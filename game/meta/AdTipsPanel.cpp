/*
 * Offers currency for a video when the player is short of it. OnShow reads AdTipCore::type, which
 * must be set before the panel opens, and keeps the chosen row in ad. OnClickGet closes the panel
 * and requests the video for that row; Pay runs from the reward callback, credits the profile and
 * queues the pop-up.
 */
#include "game/meta/AdTipsPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"  // Toggle.h needs it first
#include "engine/ui/Toggle.h"
#include "game/audio/GameSound.h"
#include "game/combat/PlayerCtrl.h"
#include "game/meta/AdOffers.h"
#include "game/meta/RewardCore.h"
#include "game/meta/ShopWidgets.h"
#include "game/services/ADCore.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

int32_t AdTipCore::type = AdOffers::kGoldOffer;

namespace {
constexpr int32_t kGoldShortText = 214, kDiamondShortText = 215, kGetLabel = 6, kCloseLabel = 7;
}

void AdTipsPanel::InitListener() {
    engine::SceneObject* r = gameObject();
    ShopUi::OnClick(r, "adtipsbtnGet", [this] { OnClickGet(); });
    ShopUi::OnClick(r, "adtipsbtnclose", [this] { HudCore::CloseHud(name); });
    ShopUi::OnClick(r, "adtipsbtnclose2", [this] { HudCore::CloseHud(name); });
    ShopUi::OnClick(r, "btnContinue", [this] {
        auto* tgl = Find<engine::Toggle>("tglWatchAD");
        if (tgl && tgl->isOn())
            OnClickGet();
        else
            HudCore::CloseHud(name);
    });
}

void AdTipsPanel::OnShow() {
    HudBase::OnShow();
    engine::SceneObject* r = gameObject();
    if (auto* tgl = Find<engine::Toggle>("tglWatchAD")) {
        // isChosen sets how often the toggle starts ticked: 0 never, -1 at each opening, and 3 at
        // the 3rd, 6th and 9th counted openings.
        bool tick = false;
        if (PlayerCtrl::isChosen != 0) {
            ++m_OpenCount;
            tick = PlayerCtrl::isChosen == -1 || m_OpenCount % PlayerCtrl::isChosen == 0;
        }
        tgl->SetIsOn(tick, false);
    }
    // Any value but the diamond one falls back to gold, so the sprite name ends in 1 or 2.
    const int32_t type = AdTipCore::type == AdOffers::kDiamondOffer ? AdOffers::kDiamondOffer : AdOffers::kGoldOffer;
    ShopUi::SetSprite(r, "icon", "img_2nd_coin" + std::to_string(type));
    ad = AdOffers::CurrencyOffer(type);
    ShopUi::SetText(r, "quantity", ad ? "+" + std::to_string(ad->Quantity) : "");
    const bool diamonds = ad ? ad->Taype == AdOffers::kDiamondOffer : type == AdOffers::kDiamondOffer;
    ShopUi::SetLanguage(r, "describe", diamonds ? kDiamondShortText : kGoldShortText);
    ShopUi::SetLanguage(r, "adtipsbtnGet/Text", kGetLabel);
    ShopUi::SetLanguage(r, "adtipsbtnclose2/Text", kCloseLabel);
    // CurrencyOffer returns a used-up row when no other is left, so the limit is checked again:
    // the amount still shows, but the watch button is hidden.
    ShopUi::SetActive(r, "adtipsbtnGet", ad != nullptr && !AdOffers::LimitReached(*ad));
    ShopUi::SetActive(r, "adtipsbtnclose2", true);
    ShopUi::SetActive(r, "btnContinue", false);
}

void AdTipsPanel::OnClickGet() {
    // The callback holds the table row and not the panel, so the payout does not depend on the
    // panel still being there.
    const Ads* row = ad;
    HudCore::CloseHud(name);
    if (!row || AdOffers::LimitReached(*row)) return;
    ADCore::RequestReward([row] { Pay(*row); });
}

void AdTipsPanel::Pay(const Ads& row) {
    // Paying comes first because it also builds the text for the pop-up.
    const std::string text = AdOffers::Pay(row);
    RewardCore::RewardEnQueue(row.IconName, text);
    HudCore::Show(HudTag::RewardPanel, HudOpenType::AddOpen);
}
