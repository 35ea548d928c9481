/*
 * Draws the notice held in NoticeCore, either plain text or a reward list, and runs the action of
 * the button pressed. BindElement must come before InitListener and Show, which use the references
 * it stores. The panel is reused, so Show sets the visibility of both layouts each time instead of
 * relying on what the last notice left behind.
 */
#include "game/ui/NoticePanel.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/GameSound.h"
#include "game/meta/NoticeCore.h"
#include "game/text/LanguageText.h"

namespace {
constexpr int32_t kLeftText = 6;
constexpr int32_t kRightText = 7;

// Accepts null, so together with ObjectOf an element missing from the layout is skipped.
void SetShown(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
template <class T>
engine::SceneObject* ObjectOf(const engine::ComponentRef<T>& c) {
    T* t = c.Get();
    return t ? t->gameObject() : nullptr;
}
}  // namespace

void NoticePanel::BindElement() {
    textinfo = Find<engine::Text>("textinfo");
    textTitle = Find<engine::Text>("textTitle");
    textTip = Find<engine::Text>("textTip");
    if (engine::SceneObject* r = Find("rewardPar")) rewardPar = r->ref();
    btnleft = Find<engine::Button>("btnleft");
    btnright = Find<engine::Button>("btnright");
    // Remembers the designed position before Show can move the button to the middle; without it a
    // later notice with two buttons could not put it back.
    if (engine::Button* b = btnleft.Get())
        if (auto* rt = engine::RectTransform::Of(b->gameObject())) m_leftPos = rt->anchoredPosition();
    LanguageText::Create(Find<engine::Text>("textleft"), kLeftText);
    LanguageText::Create(Find<engine::Text>("textright"), kRightText);
}

void NoticePanel::InitListener() {
    // A second call must not add the listeners again, or one click would run its action twice.
    if (m_bound) return;
    m_bound = true;
    if (engine::Button* b = btnleft.Get()) b->onClick.AddListener([this] { OnClickLeft(); });
    if (engine::Button* b = btnright.Get()) b->onClick.AddListener([this] { OnClickRight(); });
}

void NoticePanel::Show() {
    HudBase::Show();
    engine::SceneObject* slots = rewardPar.Get();
    const size_t slotCount = slots ? slots->childCount() : 0;
    // Hides the slots first, so a notice with two rewards after one with four does not leave two
    // old ones visible.
    for (size_t i = 0; i < slotCount; ++i) SetShown(slots->child(i), false);
    if (NoticeCore::hasReward) {
        SetShown(ObjectOf(textinfo), false);
        SetShown(ObjectOf(textTitle), true);
        SetShown(ObjectOf(textTip), true);
        if (engine::Text* t = textTitle.Get()) t->SetText(NoticeCore::title);
        if (engine::Text* t = textTip.Get()) t->SetText(NoticeCore::showinfo);
        SetShown(slots, true);
        // More rewards than the template has slots: the extra ones are not drawn.
        const size_t n = std::min(NoticeCore::rewardSpr.size(), slotCount);
        // Without a reward parent slotCount is 0, so the loop does not run and slots is not
        // dereferenced.
        for (size_t i = 0; i < n; ++i) {
            engine::SceneObject* slot = slots->child(i);
            slot->SetActive(true);
            // The template's child order matters: child 0 holds the icon, child 1 the value text.
            if (engine::SceneObject* icon = slot->child(0))
                if (auto* img = icon->GetComponent<engine::Image>()) {
                    img->SetSprite(NoticeCore::rewardSpr[i]);
                    // Has to follow SetSprite, because the native size comes from the sprite.
                    img->SetNativeSize();
                }
            // A sprite without a matching value gets an empty text, which also wipes a number from
            // an earlier notice.
            if (engine::SceneObject* value = slot->child(1))
                if (auto* txt = value->GetComponent<engine::Text>())
                    txt->SetText(i < NoticeCore::rewardValue.size() ? std::to_string(NoticeCore::rewardValue[i])
                                                                    : std::string());
        }
    } else {
        SetShown(ObjectOf(textinfo), true);
        if (engine::Text* t = textinfo.Get()) t->SetText(NoticeCore::showinfo);
        SetShown(ObjectOf(textTitle), false);
        SetShown(ObjectOf(textTip), false);
    }
    SetShown(ObjectOf(btnleft), true);
    // The flag hasLeftBtn governs btnright; btnleft is shown on every notice. With a designed
    // position of (-150, -80), btnleft moves to (0, -80) when it is alone.
    SetShown(ObjectOf(btnright), NoticeCore::hasLeftBtn);
    // A lone button sits in the middle.
    if (engine::SceneObject* left = ObjectOf(btnleft))
        if (auto* rt = engine::RectTransform::Of(left))
            rt->SetAnchoredPosition(NoticeCore::hasLeftBtn ? m_leftPos : engine::Vec2(0, m_leftPos.y));
}

// The action is read at the click, not when the panel was shown.
void NoticePanel::OnClickLeft() { Press(NoticeCore::actLeft); }

void NoticePanel::OnClickRight() { Press(NoticeCore::actRight); }

// Taken by value: an action that opens another notice may replace the one stored in NoticeCore
// while this copy is still running.
void NoticePanel::Press(std::function<void()> action) {
    GameSound::SystemButton();
    // Closed before the action runs: an action that opens the next notice
    // (a failed save saying so) must not have it closed under it.
    Close();
    // A button without an action just closes the panel.
    if (action) action();
}
