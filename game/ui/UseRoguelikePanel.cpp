/*
 * Lists the entries owned in RogueManager as rows cloned from a hidden template, with one
 * description shown at a time. A row's number is also its index in both m_RogueIdList and
 * m_UseRoguelikeItemList, and the click handlers rely on that. OnShow runs Refresh, which adds
 * missing rows, fills those in use and hides the rest. OnClickItem and HideDetail share m_ClickId
 * to track whose description is open.
 */
#include "game/ui/UseRoguelikePanel.h"

#include <string>

#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/audio/GameSound.h"
#include "game/rules/RogueManager.h"
#include "game/rules/RogueText.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"

// -1 means that no description is open. The value is shared by all items, because it names the one
// open row.
int32_t UseRoguelikeItem::m_ClickId = -1;

void UseRoguelikeItem::Bind(engine::SceneObject* obj) {
    gameObject = obj ? obj->ref() : engine::ObjectRef();
    if (!obj) return;
    if (auto* c = obj->FindChild("Name")) m_RogueName = c->GetComponent<engine::Text>();
    if (auto* c = obj->FindChild("Level")) m_Level = c->GetComponent<engine::Text>();
    if (auto* c = obj->FindChild("Icon")) m_Icon = c->GetComponent<engine::Image>();
}

void UseRoguelikeItem::Show(int32_t index) {
    m_Id = index;
    // The index must be below the list's size; Refresh checks this before calling.
    const int32_t id = RogueManager::m_RogueIdList[size_t(index)];
    m_Rogue = RougueLikeTable::Find(id);
    if (auto* o = gameObject.Get()) o->SetActive(true);
    // An id without a table row is shown as its number. Such a row stays in the list, but
    // OnClickItem opens no description for it.
    if (auto* t = m_RogueName.Get()) t->SetText(m_Rogue ? LocalizeCore::Get(m_Rogue->LanguageID1) : std::to_string(id));
    if (auto* t = m_Level.Get()) t->SetText("Lv." + std::to_string(RogueManager::GetRogueCount(id)));
    if (auto* i = m_Icon.Get()) i->SetSprite(m_Rogue ? m_Rogue->IconID : std::string());
}

void UseRoguelikePanel::BindElement() {
    if (auto* c = Find("Content")) m_Content = c->ref();
    if (auto* t = Find("Item")) {
        m_Template = t->ref();
        // The template serves just as the source for clones; Show switches each clone on.
        t->SetActive(false);
    }
    if (auto* d = Find("Detail")) m_Detail = d->ref();
    m_DetailText = Find<engine::Text>("DetailText");
    if (auto* e = Find("empty")) m_Empty = e->ref();
}

void UseRoguelikePanel::InitListener() {
    if (auto* b = Find<engine::Button>("CloseBtn"))
        b->onClick.AddListener([this] {
            GameSound::SystemButton();
            HudCore::CloseHud(name);
        });
    if (auto* b = Find<engine::Button>("btnMask")) b->onClick.AddListener([this] { HideDetail(); });
    // The description is placed once and does not follow its row, so scrolling hides it.
    if (auto* s = Find<engine::ScrollRect>("Scroll View")) s->onValueChanged.AddListener([this](engine::Vec2) { HideDetail(); });
}

void UseRoguelikePanel::OnShow() {
    HudBase::OnShow();
    Refresh();
}

void UseRoguelikePanel::Close() {
    HudBase::Close();
    HideDetail();
}

void UseRoguelikePanel::Refresh() {
    // Rows may be about to show other entries, so an open description could stop matching its row.
    HideDetail();
    const size_t owned = RogueManager::m_RogueIdList.size();
    engine::SceneObject* tpl = m_Template.Get();
    engine::SceneObject* content = m_Content.Get();
    // Rows are reused and not destroyed: with 3 rows and 5 entries, two are cloned, and if 2
    // entries remain later, the last three rows are hidden. The loop also ends when the template
    // or container is gone.
    while (m_UseRoguelikeItemList.size() < owned && tpl && content) {
        engine::SceneObject* obj = engine::Templates::Clone(*tpl, content);
        if (!obj) break;
        const int32_t index = int32_t(m_UseRoguelikeItemList.size());
        obj->SetName("Item" + std::to_string(index));
        nodedic["Item" + std::to_string(index)] = obj->ref();
        m_UseRoguelikeItemList.emplace_back();
        m_UseRoguelikeItemList.back().Bind(obj);
        // Hooked once per clone, since rows are reused. The listener keeps the index and not a
        // pointer to the item, so it does not depend on where the list stores its items.
        if (auto* b = obj->GetComponent<engine::Button>()) b->onClick.AddListener([this, index] { OnClickItem(index); });
    }
    for (size_t i = 0; i < m_UseRoguelikeItemList.size(); ++i) {
        if (i < owned)
            m_UseRoguelikeItemList[i].Show(int32_t(i));
        else if (auto* o = m_UseRoguelikeItemList[i].gameObject.Get())
            o->SetActive(false);
    }
    if (auto* e = m_Empty.Get()) e->SetActive(owned == 0);
}

// Spare rows stay in the list switched off, so its size would not give this count.
int32_t UseRoguelikePanel::ShownRows() const {
    int32_t n = 0;
    for (const auto& item : m_UseRoguelikeItemList)
        if (const auto* o = item.gameObject.Get(); o && o->activeSelf()) ++n;
    return n;
}

void UseRoguelikePanel::OnClickItem(int32_t index) {
    if (index < 0 || size_t(index) >= m_UseRoguelikeItemList.size()) return;
    // A second click on the same row closes its description.
    if (UseRoguelikeItem::m_ClickId == index) {
        HideDetail();
        return;
    }
    const UseRoguelikeItem& item = m_UseRoguelikeItemList[size_t(index)];
    engine::SceneObject* detail = m_Detail.Get();
    engine::SceneObject* row = item.gameObject.Get();
    // Leaving before m_ClickId changes keeps it in step with whatever description is still open.
    if (!detail || !row || !item.m_Rogue) return;
    UseRoguelikeItem::m_ClickId = index;
    if (auto* t = m_DetailText.Get())
        t->SetText(RogueText::FillAmount(LocalizeCore::Get(item.m_Rogue->LanguageID2), item.m_Rogue->Quantity));
    // Above the row, in the panel's own space.
    const auto corners = engine::RectTransform::Of(row) ? engine::RectTransform::Of(row)->GetWorldCorners()
                                                        : std::array<engine::Vec3, 4>{};
    // Corners 1 and 2 are the ends of the top edge: (100, 300) and (500, 300) give the midpoint
    // (300, 300).
    const engine::Vec3 top = (corners[1] + corners[2]) * 0.5f;
    detail->SetActive(true);
    // The gap of 80 is scaled with the panel because the corners are in world units: at a scale of
    // 0.5 it is 40, so a top edge at 300 puts the description at 340.
    detail->transform().SetPosition({top.x, top.y + 80 * (gameObject() ? gameObject()->transform().lossyScale().y : 1.f), 0});
}

void UseRoguelikePanel::HideDetail() {
    // Cleared together with hiding; otherwise the next click on that row would count as closing
    // it.
    UseRoguelikeItem::m_ClickId = -1;
    if (auto* d = m_Detail.Get()) d->SetActive(false);
}
