/*
 * Draws the seven-day calendar and passes clicks on to SignInCore, which holds the rules.
 * BindElement builds six ordinary day items from two rows plus the seventh, tying each to its
 * Daily row; Show then refreshes them, and Init picks one of three looks from the profile's step
 * count and the date check. A click opens the notice, and the item marks itself collected when the
 * answer is accepted. BindElement has to run before InitListener, which uses the toggle reference
 * it stores.
 */
#include "game/meta/SignInPanel.h"

#include <cstdlib>
#include <string>

#include "game/audio/GameSound.h"
#include "game/combat/PlayerCtrl.h"
#include "game/meta/CurrencyText.h"
#include "game/meta/MetaViews.h"
#include "game/meta/SignInCore.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"
#include "game/text/LanguageText.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"

using MetaViews::FindIn;
using MetaViews::SetShown;

namespace {
constexpr int32_t kDayText = 290;
constexpr int32_t kSeventhTitle = 299, kSeventhDes = 300;
constexpr int32_t kGeneSlotText = 305;
constexpr int32_t kPanelTitle = 2208;

// Kinds 3, 4 and 5 use the same sprites as the pop-up entries queued in SignInCore, so change both
// together. Gold, kind 1, takes the default, as does an unknown kind.
const char* RewardIcon(int32_t taype) {
    switch (taype) {
        case 2: return "img_d_stuff3";
        case 3: return "img_d_stuff4";
        case 4: return "img_d_stuff";
        case 5: return "img_d_stuff5";
        default: return "img_d_stuff2";
    }
}
}  // namespace

// ------------------------------------------------------------------ day view

engine::SceneObject* SignInItem::Element(const char* name) const { return FindIn(m_item.Get(), name); }

// The index is zero-based while Daily rows start at 1: item 0 shows row 1 and item 6 row 7. The
// click listener keeps this pointer, so the item must stay at the same address while the button
// can fire.
void SignInItem::BindElement(engine::SceneObject* item, int32_t index) {
    m_item = item ? item->ref() : engine::ObjectRef();
    m_DayIndex = index;
    reward = DailyTable::Find(index + 1);
    if (item) {
        if (auto* b = item->GetComponent<engine::Button>()) {
            m_button = engine::ComponentRef<engine::Button>(b);
            b->onClick.AddListener([this] { OnClickSignIn(); });
        }
    }
    SetTextAndImage();
}

void SignInItem::SetTextAndImage() {
    if (reward) MetaViews::SetSprite(FindIn<engine::Image>(m_item.Get(), "imgRewardIcon"), RewardIcon(reward->Taype), true);
    // Relies on seven consecutive language ids, 290 for the first day up to 296 for the seventh.
    MetaViews::SetText(FindIn<engine::Text>(m_item.Get(), "txtDay"), LocalizeCore::Get(kDayText + m_DayIndex));
}

// Only returns the text; Init writes it to the element. Kind 4 has no case and gives an empty
// line, as does a missing row.
std::string SignInItem::SetRewardInfo() const {
    if (!reward) return {};
    switch (reward->Taype) {
        case 1: return LocalizeCore::Get(kGoldText) + " " + std::to_string(reward->Quantity);
        case 2: return LocalizeCore::Get(kDiamondText) + " " + std::to_string(reward->Quantity);
        case 3: return LocalizeCore::Get(kGeneSlotText);
        case 5: return LocalizeCore::Get(reward->LanguageID1);
        default: return {};
    }
}

void SignInItem::Init() {
    SetTextAndImage();
    MetaViews::SetText(FindIn<engine::Text>(m_item.Get(), "txtReward"), SetRewardInfo());
    UserData* u = UserData::instance;
    // With three steps collected, items 0 to 2 are signed, item 3 is open or waiting depending on
    // the date, and 4 to 6 wait. Without a profile the count is 0 and the date check reports true,
    // so all items wait.
    const int32_t n = u ? u->SignInData().SignInDays : 0;
    if (m_DayIndex < n)
        SignedIn();
    else if (m_DayIndex == n && !SignInCore::IsTodaySignIn())
        TodaySignIn();
    else
        WaitToSignIn();
}

// Like the other two looks, this sets all four marks and the button, so it is correct whatever
// look the item had before.
void SignInItem::SignedIn() {
    SetShown(Element("imgTodayGrey"), false);
    SetShown(Element("imgTodayFrame"), false);
    SetShown(Element("imgMask"), true);
    SetShown(Element("imgCheck"), true);
    if (auto* b = m_button.Get()) b->SetInteractable(false);
}

void SignInItem::TodaySignIn() {
    SetShown(Element("imgMask"), false);
    SetShown(Element("imgCheck"), false);
    SetShown(Element("imgTodayGrey"), true);
    SetShown(Element("imgTodayFrame"), true);
    if (auto* b = m_button.Get()) b->SetInteractable(true);
}

// Differs from a collected day only in leaving the mask and the check off; the button is disabled
// in both.
void SignInItem::WaitToSignIn() {
    SetShown(Element("imgTodayGrey"), false);
    SetShown(Element("imgTodayFrame"), false);
    SetShown(Element("imgMask"), false);
    SetShown(Element("imgCheck"), false);
    if (auto* b = m_button.Get()) b->SetInteractable(false);
}

void SignInItem::OnClickSignIn() {
    GameSound::SystemButton();
    // The callback runs just before the payout, so the item changes its look without waiting for a
    // panel refresh.
    SignInCore::ShowDoubleRewardNotice([this] { SignedIn(); });
}

void SignInSeventhItem::BindElement(engine::SceneObject* item, int32_t index) { SignInItem::BindElement(item, index); }

void SignInSeventhItem::SetTextAndImage() {
    SignInItem::SetTextAndImage();
    MetaViews::SetText(FindIn<engine::Text>(m_item.Get(), "txtRewardTitle"), LocalizeCore::Get(kSeventhTitle));
    MetaViews::SetText(FindIn<engine::Text>(m_item.Get(), "txtRewardDes"), LocalizeCore::Get(kSeventhDes));
    // Hidden because the title and description take its place; Init still writes a reward line
    // there.
    SetShown(Element("txtReward"), false);
}

// ------------------------------------------------------------------ panel

void SignInPanel::BindElement() {
    m_SignInItems.clear();
    int32_t day = 0;
    for (const char* row : {"firstRowHLayout", "secondRowHLayout"}) {
        engine::SceneObject* r = Find(row);
        if (!r) continue;
        for (engine::SceneObject* c : r->children()) {
            // The count runs on across both rows, so three children in each give days 0 to 2 and 3
            // to 5. Children past the sixth are ignored, as index 6 belongs to the separate item
            // below.
            if (day >= 6) break;
            // Allocated singly so that the address captured by the click listener survives growth
            // of the list.
            auto item = std::make_unique<SignInItem>();
            item->BindElement(c, day++);
            m_SignInItems.push_back(std::move(item));
        }
    }
    auto seventh = std::make_unique<SignInSeventhItem>();
    seventh->BindElement(Find("SignInSevenItem"), 6);
    m_SignInItems.push_back(std::move(seventh));
    if (auto* t = Find<engine::Toggle>("tglWatchAD")) {
        tglWatchAD = engine::ComponentRef<engine::Toggle>(t);
        // Only the object is hidden; the stored reference still lets Show set its value.
        t->gameObject()->SetActive(false);
    }
    LanguageText::Create(Find<engine::Text>("txtTitle"), kPanelTitle);
}

void SignInPanel::InitListener() {
    // AddListener stacks, so a second pass would make one click close the panel and play the sound
    // twice.
    if (m_bound) return;
    m_bound = true;
    for (const char* close : {"btnClose", "btnMask"})
        if (auto* b = Find<engine::Button>(close)) b->onClick.AddListener([this] {
                GameSound::SystemButton();
                HudCore::CloseHud(HudTag::SignInPanel);
            });
    if (auto* t = tglWatchAD.Get()) t->onValueChanged.AddListener([](bool on) { SignInCore::isToggleOn = on; });
}

void SignInPanel::Show() {
    HudBase::Show();
    // The hidden video toggle follows the other video panels' rule.
    if (auto* t = tglWatchAD.Get()) {
        if (PlayerCtrl::isChosen == 0) {
            t->SetIsOn(false, false);
        } else if (++m_OpenCount % std::abs(PlayerCtrl::isChosen) == 0) {
            t->SetIsOn(true, false);
        }
    }
    Refresh();
}

void SignInPanel::Refresh() {
    for (auto& item : m_SignInItems) item->Init();
}
