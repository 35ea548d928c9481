// The offer after a pick: the picked upgrade once more for a video. Closing
// it also closes the draft behind it and gives the run back. Owns its open
// count; the picks belong to RogueManager.
#pragma once
#include <cstdint>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/HudBase.h"

class DoubleRogueItemPanel : public HudBase {
public:
    static int32_t m_OpenCount;

    void BindElement() override;
    void InitListener() override;
    void Show() override;
    void Close() override;

    void OnWatchAD();
    void OnContinue();
    bool ToggleOn() const;

private:
    engine::ComponentRef<engine::Text> m_RogueName, m_RogueDescribe;
    engine::ComponentRef<engine::Image> m_RogueIcon;
    engine::ComponentRef<engine::Toggle> m_Toggle;
    engine::ObjectRef m_WatchBtn;
    bool m_Paid = false;
};
