/*
 * Deals the upgrade cards of a draft and handles taps on them. RefreshAll rebuilds the deal for
 * the equipped weapon, asks for the slot layout, then hands each RoguelikeItem a row or null; a
 * tapped card passes itself back to OnPick, which takes the upgrade, unlocks a slot or ignores the
 * tap. The run stops in OnShow and is released in Close. Re-deals are counted in one static
 * number, so they carry over from one draft to the next.
 */
#include "game/ui/RoguelikePanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "game/audio/GameSound.h"
#include "game/audio/SoundCore.h"
#include "game/audio/SoundEnum.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/rules/RogueManager.h"
#include "game/rules/RogueText.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudTag.h"
#include "game/ui/MainPanel.h"

// Starts at zero, so the first re-deal has to be earned with a video.
int32_t RoguelikePanel::m_AdCount = 0;

namespace {
// Passes null through, so a card bound without an object ends up with empty references instead of
// failing.
engine::SceneObject* Child(engine::SceneObject* o, const char* name) { return o ? o->FindChild(name) : nullptr; }
template <typename T>
T* ChildComp(engine::SceneObject* o, const char* name) {
    engine::SceneObject* c = Child(o, name);
    return c ? c->GetComponent<T>() : nullptr;
}
}  // namespace

// ---------------------------------------------------------------- one card

void RoguelikeItem::Bind(engine::SceneObject* obj) {
    gameObject = obj ? obj->ref() : engine::ObjectRef();
    m_Bg = ChildComp<engine::Image>(obj, "Bg");
    m_Image = ChildComp<engine::Image>(obj, "Icon");
    m_IconObj = Child(obj, "Icon") ? Child(obj, "Icon")->ref() : engine::ObjectRef();
    m_TitleText = ChildComp<engine::Text>(obj, "Title");
    m_DescribeText = ChildComp<engine::Text>(obj, "Describe");
    m_NewImage = Child(obj, "New") ? Child(obj, "New")->ref() : engine::ObjectRef();
    m_Part = Child(obj, "Part") ? Child(obj, "Part")->ref() : engine::ObjectRef();
    // The listener keeps a raw pointer to this card, which is sound only while the card stays in
    // place in the panel's fixed array; a container that moves its elements would break it.
    if (auto* b = obj ? obj->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { OnClick(); });
}

void RoguelikeItem::Show(const RougueLike* row) {
    // Stored before the early returns, so a hidden slot holds null: OnClick then does nothing, and
    // Dealt reports the slot as empty.
    m_Rogue = row;
    engine::SceneObject* obj = gameObject.Get();
    if (!obj) return;
    obj->SetActive(row != nullptr);
    if (!row) return;
    // The unlock and locked cards are not upgrades, so they must not carry the "new" mark although
    // their pick count may be zero.
    const bool reserved = row->Id == kRogueUnlockId || row->Id == kRogueLockedId;
    if (auto* t = m_TitleText.Get()) t->SetText(LocalizeCore::Get(row->LanguageID1));
    if (auto* t = m_DescribeText.Get()) t->SetText(RogueText::FillAmount(LocalizeCore::Get(row->LanguageID2), row->Quantity));
    if (auto* i = m_Image.Get()) i->SetSprite(row->IconID);
    if (auto* b = m_Bg.Get()) b->SetSprite(row->BGIconID);
    if (auto* n = m_NewImage.Get()) n->SetActive(!reserved && RogueManager::GetRogueCount(row->Id) <= 0);
    const bool unlock = row->Id == kRogueUnlockId;
    // The unlock card trades its icon for the video decoration.
    if (auto* icon = m_IconObj.Get()) icon->SetActive(!unlock);
    if (auto* p = m_Part.Get()) p->SetActive(unlock);
}

void RoguelikeItem::OnClick() {
    if (m_base && m_Rogue) m_base->OnPick(*this);
}

// ---------------------------------------------------------------- the panel

void RoguelikePanel::BindElement() {
    engine::SceneObject* content = Find("Content");
    engine::SceneObject* item = Find("Item");
    // Slot 0 reuses the template object itself and the later slots are clones of it, so no spare
    // template is left among the cards.
    for (int32_t i = 0; i < kRogueSlotCount; ++i) {
        engine::SceneObject* obj = item;
        if (i > 0 && item) obj = engine::Templates::Clone(*item, content ? content : item->parent());
        if (obj) {
            // Scripts and tests reach each card by its slot name.
            obj->SetName("Item" + std::to_string(i));
            nodedic["Item" + std::to_string(i)] = obj->ref();
        }
        m_RoguelikeItemList[size_t(i)].m_Id = i;
        m_RoguelikeItemList[size_t(i)].m_base = this;
        m_RoguelikeItemList[size_t(i)].Bind(obj);
    }
    m_RefreshCount = Find<engine::Text>("RefreshCount");
    if (engine::SceneObject* s = Find("AdSprite")) m_AdSprite = s->ref();
}

void RoguelikePanel::InitListener() {
    if (auto* b = Find<engine::Button>("AdBtn")) b->onClick.AddListener([this] { OnClickAdBtn(); });
    if (auto* b = Find<engine::Button>("ShowBtn"))
        b->onClick.AddListener([] {
            GameSound::SystemButton();
            HudCore::Show(HudTag::UseRoguelikePanel, HudOpenType::AddOpen);
        });
}

void RoguelikePanel::Show() {
    // The base call has to come first: the check below reads the deal list, which RefreshAll
    // rebuilds from OnShow.
    HudBase::Show();
    // With nothing to offer a draft could only be left through a pick, so
    // it would never close: give the run back at once instead.
    if (!NotInit() && m_Deal.m_RogueList.empty()) {
        engine::Log::Warning("the draft has nothing to deal; it closes");
        HudCore::CloseHud(name);
    }
}

void RoguelikePanel::OnShow() {
    HudBase::OnShow();
    RefreshAll();
    RogueManager::m_IsShow = true;
    HudLinks::SetGamePlay(false);
    Msger::Broadcast(GMsg::HideFireTargetSym);
    RefreshAdLabel();
}

void RoguelikePanel::Close() {
    HudBase::Close();
    RogueManager::m_IsShow = false;
    // While the main panel's rage hint is up, play stays switched off even though the draft is
    // gone.
    if (!MainPanel::RageHintShown()) HudLinks::SetGamePlay(true);
    for (auto& item : m_RoguelikeItemList)
        if (auto* p = item.m_Part.Get()) p->SetActive(false);
}

void RoguelikePanel::RefreshAll() {
    // The pool must be rebuilt before any draw, since DrawRandom below works on this same deal.
    m_Deal.BuildList(RogueDeal::EquippedWeapon());
    const RogueSlotLayout layout = RogueDeal::Layout(RogueDeal::IsSlotUnlocked(), RogueDeal::HasRogueTalent());
    m_IsShowCount = layout.showCount;
    SoundCore::PlayLock(SoundEnum::system_RogueLikeOut, 1);
    if (m_Deal.m_RogueList.empty())
        engine::Log::Warning("the draft has no upgrade to offer with weapon " + std::to_string(RogueDeal::EquippedWeapon()));
    // Slots below m_IsShowCount get random upgrades and the rest take the layout's fixed cards.
    // With a count of 3, slots 0 to 2 are drawn, slot 3 shows fixed[0] and slot 4 fixed[1]. The
    // index i - 3 therefore needs a count of at least 3. A null row hides its slot.
    for (int32_t i = 0; i < kRogueSlotCount; ++i) {
        const RougueLike* row = nullptr;
        if (i < m_IsShowCount)
            row = m_Deal.DrawRandom();
        else
            row = layout.fixed[size_t(i - 3)];
        m_RoguelikeItemList[size_t(i)].Show(row);
    }
}

void RoguelikePanel::RefreshAdLabel() {
    engine::Text* label = m_RefreshCount.Get();
    engine::SceneObject* icon = m_AdSprite.Get();
    // With no re-deals left the button offers the video and shows its icon; otherwise it shows the
    // count, such as "(4/5)", without the icon.
    if (m_AdCount <= 0) {
        if (label) label->SetText(LocalizeCore::Get(403));
        if (icon) {
            icon->SetActive(true);
            auto p = icon->transform().localPosition();
            icon->transform().SetLocalPosition({-63, p.y, p.z});
        }
    } else {
        if (label)
            label->SetText(LocalizeCore::Get(402) + "(" + std::to_string(m_AdCount) + "/" + std::to_string(kFreeRedeals) + ")");
        if (icon) {
            icon->SetActive(false);
            auto p = icon->transform().localPosition();
            icon->transform().SetLocalPosition({-100, p.y, p.z});
        }
    }
}

void RoguelikePanel::OnClickAdBtn() {
    GameSound::SystemButton();
    // At 0 a tap only requests the video, whose payout raises the count to 5. The next tap deals
    // new cards and leaves 4; after the fifth the button offers the video again.
    if (m_AdCount <= 0) {
        // The video grants re-deals; it does not deal by itself.
        RequestRewardAd([this] {
            m_AdCount += kFreeRedeals;
            RefreshAdLabel();
        });
        return;
    }
    RefreshAll();
    m_AdCount -= 1;
    RefreshAdLabel();
}

void RoguelikePanel::OnPick(RoguelikeItem& item) {
    const RougueLike* row = item.m_Rogue;
    // The locked card is ignored before the click sound, so tapping it gives no response at all.
    if (!row || row->Id == kRogueLockedId) return;
    GameSound::SystemButton();
    if (row->Id == kRogueUnlockId) {
        // After the unlock every slot is dealt again, because RefreshAll has to ask for the layout
        // anew. This replaces the other cards too, but uses up no re-deal.
        RequestRewardAd([this] {
            RogueDeal::UnlockSlot();
            RefreshAll();
        });
        return;
    }
    if (!RogueManager::TakeRogue(*row)) {
        // Only a stale card can be at its cap; deal that slot again.
        engine::Log::Warning("upgrade " + std::to_string(row->Id) + " is already at its cap");
        // Draws from the current pool without rebuilding it, so the other cards stay as they are.
        // If the draw yields null, the slot is hidden.
        item.Show(m_Deal.DrawRandom());
        return;
    }
    HudCore::Show(HudTag::DoubleRogueItemPanel, HudOpenType::AddOpen);
}
