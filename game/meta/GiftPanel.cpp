/*
 * Takes a typed gift code from the input field to a paid reward. BindElement loads the code list,
 * the confirm button passes the field's text to Redeem, and Redeem matches it, checks the claim
 * flag in the profile and calls RunReward. RunReward changes the profile, queues the pop-up and
 * opens the reward panel, or only shows a notice when the item is already owned.
 */
#include "game/meta/GiftPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/audio/GameSound.h"
#include "game/meta/CurrencyText.h"
#include "game/meta/NoticeCore.h"
#include "game/meta/RewardCore.h"
#include "game/profile/UserData.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

namespace {
constexpr int32_t kAlreadyClaimed = 2203, kWrongCode = 2204;
constexpr int32_t kTitle = 2205, kPlaceholder = 2206, kConfirm = 2207;

void Notice(int32_t textId) { NoticeCore::Show(LocalizeCore::Get(textId)); }
}  // namespace

void GiftPanel::BindElement() {
    InputField = engine::ComponentRef<engine::InputField>(Find<engine::InputField>("InputField"));
    LanguageText::Create(Find<engine::Text>("txtTitle"), kTitle);
    LanguageText::Create(Find<engine::Text>("txtPlaceholder"), kPlaceholder);
    LanguageText::Create(Find<engine::Text>("txtConfirm"), kConfirm);
    std::string error;
    // After a failed load the list stays empty and the panel still works, but Redeem then answers
    // each input with the wrong-code notice.
    m_GiftCodes = GiftCodes::Load(error);
    if (!m_GiftCodes) engine::Log::Error(error);
    else if (engine::InputField* f = InputField.Get())
        f->characterLimit = int(m_GiftCodes->maxLength);
}

// Guarded because a second set of listeners would run Redeem twice for one click.
void GiftPanel::InitListener() {
    if (m_bound) return;
    m_bound = true;
    if (auto* b = Find<engine::Button>("btnClose")) b->onClick.AddListener([] {
            GameSound::SystemButton();
            HudCore::CloseHud(HudTag::GiftPanel);
        });
    if (auto* b = Find<engine::Button>("btnConfirm")) b->onClick.AddListener([this] { OnClickConfirm(); });
}

void GiftPanel::Show() {
    HudBase::Show();
    if (engine::InputField* f = InputField.Get()) f->SetText("", false);
}

void GiftPanel::OnClickConfirm() {
    GameSound::SystemButton();
    engine::InputField* f = InputField.Get();
    Redeem(f ? f->text() : std::string());
}

void GiftPanel::Redeem(const std::string& typed) {
    UserData* u = UserData::instance;
    const GiftCode* code = m_GiftCodes && u ? m_GiftCodes->Match(typed) : nullptr;
    if (!code) {
        engine::Log::Info("gift code refused");
        Notice(kWrongCode);
        return;
    }
    // Match accepts exact bytes only, so the typed text is the code itself and gives one fixed key
    // per code. The test must come before RunReward, which would add gold or diamonds again on
    // each call.
    if (u->GetData(typed) == "1") {
        engine::Log::Info("gift code already redeemed");
        Notice(kAlreadyClaimed);
        return;
    }
    // Marked claimed even when the reward turns out to be owned already.
    RunReward(*code);
    u->SetData(typed, "1");
    engine::Log::Info("gift code redeemed: " + code->reward);
}

// Needs a live profile, which Redeem has checked. The last branch takes gene slots without testing
// the name, because Parse lets only four reward kinds through.
void GiftPanel::RunReward(const GiftCode& code) {
    UserData& u = *UserData::instance;
    if (code.reward == "gold" || code.reward == "diamonds") {
        const bool gold = code.reward == "gold";
        if (gold) u.AddGold(code.value);
        else u.AddDiamond(code.value);
        RewardCore::RewardEnQueue(code.icon, LocalizeCore::Glue(std::to_string(code.value),
                                                                LocalizeCore::Get(gold ? kGoldText : kDiamondText)));
    } else if (code.reward == "weapon") {
        auto& owned = u.PlayerWeapon().WeaponIdList;
        if (std::find(owned.begin(), owned.end(), code.value) != owned.end()) {
            Notice(code.ownedText);
            return;
        }
        owned.push_back(code.value);
        RewardCore::RewardEnQueue(code.icon, LocalizeCore::Get(code.text));
    } else {
        auto& quali = u.PlayerProperty().TalentQualiList;
        // Slot numbers start at 1: slot 7 is index 6. If the list is shorter than seven entries it
        // grows to seven, with the new ones false, and then index 6 is set.
        const size_t slot = size_t(code.value - 1);
        if (quali.size() <= slot) quali.resize(slot + 1, false);
        if (quali[slot]) {
            Notice(code.ownedText);
            return;
        }
        quali[slot] = true;
        RewardCore::RewardEnQueue(code.icon, LocalizeCore::Get(code.text));
    }
    // Reached only when something was granted, since the already-owned cases return above. The
    // reward is queued before the panel that shows it opens.
    u.SaveData();
    HudCore::Show(HudTag::RewardPanel, HudOpenType::AddOpen);
}
