// The upgrades owned in this run, in order of first pick, with their level,
// and a detail bubble with the description of the one tapped. Owns its row
// views (made as needed, surplus ones hidden); reads RogueManager only.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

struct RougueLike;

class UseRoguelikeItem {
public:
    int32_t m_Id = 0;  // index into RogueManager::m_RogueIdList
    const RougueLike* m_Rogue = nullptr;
    engine::ObjectRef gameObject;
    engine::ComponentRef<engine::Text> m_RogueName, m_Level;
    engine::ComponentRef<engine::Image> m_Icon;
    // The row whose detail is open; -1 for none.
    static int32_t m_ClickId;

    void Bind(engine::SceneObject* obj);
    void Show(int32_t index);
};

class UseRoguelikePanel : public HudBase {
public:
    std::vector<UseRoguelikeItem> m_UseRoguelikeItemList;

    void BindElement() override;
    void InitListener() override;
    void OnShow() override;
    void Close() override;

    void Refresh();
    void OnClickItem(int32_t index);
    void HideDetail();
    int32_t ShownRows() const;

private:
    engine::ObjectRef m_Content, m_Template, m_Detail, m_Empty;
    engine::ComponentRef<engine::Text> m_DetailText;
};
