// The revival offer after death: a video brings the hero back at full
// health and rage; declining leads to the settlement. Owns nothing but its
// element references; the revival count lives with the run switches.
#pragma once
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

class RevivalPanel : public HudBase {
public:
    void BindElement() override;
    void Show() override;
    void Close() override;

    void AddLangue();
    void RefreshTips();
    void OnCloseRevivalPanel();
    void OnClickGet();
    // The reward step of the revival video.
    void Revive();

    engine::ComponentRef<engine::Text> m_GetBtnText, m_CloseBtn2Text, m_DescribeText, m_TxtRevivalTimes;
    engine::ObjectRef m_GetBtn, m_CloseBtn, m_CloseBtn2;

private:
    bool m_Paid = false;
};
