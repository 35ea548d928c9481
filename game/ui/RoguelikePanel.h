// The level-up draft: up to five upgrade cards dealt from the table, the
// re-deal button with its free re-deals, and the reserved unlock and locked
// cards. Owns the five card views and the current deal; the picks
// themselves belong to RogueManager. Pauses the run while shown.
#pragma once
#include <array>
#include <cstdint>

#include "engine/scene/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rules/RogueDeal.h"
#include "game/ui/HudBase.h"

struct RougueLike;
class RoguelikePanel;

// One card slot.
class RoguelikeItem {
public:
    int32_t m_Id = 0;
    RoguelikePanel* m_base = nullptr;
    const RougueLike* m_Rogue = nullptr;
    engine::ObjectRef gameObject;
    engine::ComponentRef<engine::Image> m_Image, m_Bg, m_Frame;
    engine::ComponentRef<engine::Text> m_TitleText, m_DescribeText;
    engine::ObjectRef m_NewImage, m_Part, m_IconObj;

    void Bind(engine::SceneObject* obj);
    // Shows `row`, or hides the slot when there is none.
    void Show(const RougueLike* row);
    void OnClick();
};

class RoguelikePanel : public HudBase {
public:
    static constexpr int32_t kFreeRedeals = 5;

    std::array<RoguelikeItem, kRogueSlotCount> m_RoguelikeItemList;
    RogueDeal m_Deal;
    int32_t m_IsShowCount = 3;
    // Re-deals left; lives as long as the program.
    static int32_t m_AdCount;

    void BindElement() override;
    void InitListener() override;
    void Show() override;
    void OnShow() override;
    void Close() override;

    // Deals every slot again.
    void RefreshAll();
    void RefreshAdLabel();
    void OnClickAdBtn();
    void OnPick(RoguelikeItem& item);
    // The cards as dealt (null for a hidden slot), for tests.
    const RougueLike* Dealt(int32_t slot) const { return m_RoguelikeItemList[size_t(slot)].m_Rogue; }

private:
    engine::ComponentRef<engine::Text> m_RefreshCount;
    engine::ObjectRef m_AdSprite;
};
