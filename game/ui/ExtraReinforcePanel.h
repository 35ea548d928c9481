// The extra-reinforcement offer after a level: two upgrades the player owns
// (below their cap) on two cards; a tap raises one by a level for free, a
// video raises both. Closes itself when there is nothing to raise. Pauses
// the run while open; the picks themselves belong to RogueManager.
#pragma once
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/VideoOfferPanel.h"

struct RougueLike;

class ExtraReinforcePanel : public VideoOfferPanel {
public:
    void BindElement() override;
    void InitListener() override;
    void Show() override;

    void OnClickCard(size_t card);
    // Draws the two cards among the owned upgrades below their cap; false
    // when there is none.
    bool DrawCards();

    std::vector<const RougueLike*> m_RougueLikes;
    std::vector<engine::ComponentRef<engine::Text>> m_TxtRogueItemName, m_TxtRogueItemDes;
    std::vector<engine::ComponentRef<engine::Image>> m_ImgRogueItemIcon;
    std::vector<engine::ObjectRef> m_BtnRogueItem;

protected:
    void Pay() override;

private:
    void ShowCards();
};
