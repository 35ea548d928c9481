/*
 * Offers two owned upgrades for a further level. Show draws the rows first and then fills the
 * cards, and a card's index leads to the row at the same index. A tapped card takes its own row
 * and closes the panel, while Pay takes both rows.
 */
#include "game/ui/ExtraReinforcePanel.h"

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "game/audio/GameSound.h"
#include "game/rules/RogueManager.h"
#include "game/rules/RogueText.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudCore.h"

void ExtraReinforcePanel::BindElement() {
    VideoOfferPanel::BindElement();
    engine::SceneObject* content = Find("itemContent");
    if (!content) return;
    for (size_t i = 0; i < content->childCount(); ++i) {
        engine::SceneObject* card = content->child(i);
        // The four lists grow together, so one index means the same card in each. A missing name,
        // icon or description still adds an empty entry, which keeps the later cards aligned.
        m_BtnRogueItem.push_back(card->ref());
        engine::SceneObject* name = card->child(0);
        engine::SceneObject* icon = card->child(1);
        engine::SceneObject* des = card->child(2);
        m_TxtRogueItemName.push_back(name ? name->GetComponent<engine::Text>() : nullptr);
        m_ImgRogueItemIcon.push_back(icon ? icon->GetComponent<engine::Image>() : nullptr);
        m_TxtRogueItemDes.push_back(des ? des->GetComponent<engine::Text>() : nullptr);
    }
}

void ExtraReinforcePanel::InitListener() {
    VideoOfferPanel::InitListener();
    // Each listener keeps only the card's index; the row is looked up at the tap, so a fresh draw
    // needs no new listeners.
    for (size_t i = 0; i < m_BtnRogueItem.size(); ++i)
        if (engine::SceneObject* card = m_BtnRogueItem[i].Get())
            if (auto* b = card->GetComponent<engine::Button>()) b->onClick.AddListener([this, i] { OnClickCard(i); });
}

void ExtraReinforcePanel::Show() {
    VideoOfferPanel::Show();
    // Nothing owned, or everything at its cap: there is nothing to offer.
    if (!DrawCards()) {
        HudCore::CloseHud(name);
        return;
    }
    ShowCards();
}

bool ExtraReinforcePanel::DrawCards() {
    m_RougueLikes.clear();
    std::vector<const RougueLike*> candidates;
    for (int32_t id : RogueManager::m_RogueIdList)
        if (const RougueLike* row = RougueLikeTable::Find(id); row && RogueManager::CanRaise(*row))
            candidates.push_back(row);
    if (candidates.empty()) return false;
    // The first pick is erased before the second draw: from A, B, C a first index of 1 takes B and
    // leaves A and C to choose from. A lone candidate fills both cards.
    const size_t first = size_t(engine::Random::Range(0, int(candidates.size())));
    m_RougueLikes.push_back(candidates[first]);
    if (candidates.size() > 1) {
        candidates.erase(candidates.begin() + std::ptrdiff_t(first));
        m_RougueLikes.push_back(candidates[size_t(engine::Random::Range(0, int(candidates.size())))]);
    } else {
        m_RougueLikes.push_back(candidates[0]);
    }
    return true;
}

void ExtraReinforcePanel::ShowCards() {
    // Bounded by both lists, so a template with more cards than drawn rows leaves the extra ones
    // untouched.
    for (size_t i = 0; i < m_BtnRogueItem.size() && i < m_RougueLikes.size(); ++i) {
        const RougueLike& row = *m_RougueLikes[i];
        if (auto* t = m_TxtRogueItemName[i].Get()) t->SetText(LocalizeCore::Get(row.LanguageID1));
        if (auto* img = m_ImgRogueItemIcon[i].Get()) img->SetSprite(row.IconID);
        if (auto* t = m_TxtRogueItemDes[i].Get())
            t->SetText(RogueText::FillAmount(LocalizeCore::Get(row.LanguageID2), row.Quantity));
    }
}

void ExtraReinforcePanel::OnClickCard(size_t card) {
    GameSound::SystemButton();
    // Stops taps on a closed panel, a second tap after the payout, and cards that have no drawn
    // row behind them.
    if (!isShow || m_Paid || card >= m_RougueLikes.size()) return;
    // A free card is the offer's one payout too: no video after it.
    m_Paid = true;
    RogueManager::TakeRogue(*m_RougueLikes[card]);
    HudCore::CloseHud(name);
}

void ExtraReinforcePanel::Pay() {
    for (const RougueLike* row : m_RougueLikes) RogueManager::TakeRogue(*row);
}
