// The operation tutorial over the first level ever played: one step at a
// time it dims the screen (plainly, or around a circular or rectangular hole
// over one control), shows the guide's dialogue and a tip in the words of
// the control in hand, broadcasts the step's events and moves on when the
// step's trigger comes ("EnterNextOperationGuide", or a tap / Enter / A where
// any tap advances). State lives in GuideCore; the panel holds its widgets.
#pragma once
#include <vector>

#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HoleMask.h"
#include "game/ui/HudBase.h"

class OperationGuidePanel : public HudBase {
public:
    ~OperationGuidePanel() override;
    void OnDestroy() override;
    void BindElement() override;
    void Show() override;
    void Close() override;

    void BindEvent();
    void ShowCurGuide();
    void SetDialogue();
    void SetMask();
    void SetHoleMask();
    void SetMaskCircleHole(std::vector<engine::Vec4> vec4Points, std::vector<engine::Vec2> vec2Points,
                           std::vector<float> radiuses);
    void SetMaskRectHole(std::vector<engine::Vec4> vec4Points, std::vector<engine::Vec2> vec2Points,
                         std::vector<engine::Vec4> rectWHs);
    void SetMaskGameObject(int32_t maskType);
    void BeforeEventTrigger();
    void AfterEventTrigger();
    void EnterNextStep();
    void ExitGuide();
    void PauseGuide();
    // The tutorial is left half-way: pending steps are dropped, the panel closes.
    void Abandon();
    // While shown: Enter or the controller's A advance where a tap would, and
    // the texts follow a change of control.
    void Step();

    bool canEnterNextStep() const { return m_CanEnterNextStep; }

    engine::ComponentRef<HoleDimImage> m_ImgCircleMaskBg, m_ImgRectMaskBg;
    engine::ComponentRef<engine::Image> m_ImgCommonMaskBg;
    engine::ComponentRef<CircleHoleMask> m_CircleHoleMask;
    engine::ComponentRef<RectHoleMask> m_RectHoleMask;
    engine::ObjectRef m_Dialogue;
    engine::ComponentRef<engine::Text> m_TxtTip, m_TxtDialogue;
    engine::ComponentRef<engine::Button> m_BtnNextStep;

private:
    void Later(double seconds, std::function<void()> action);
    void SetActive(const char* element, bool on);
    bool m_CanEnterNextStep = false;
    bool m_Bound = false;
    int32_t m_ShownDesId = -1;
    engine::InputDevice m_TextDevice = engine::InputDevice::Touch;
    std::vector<engine::Tween> m_Pending;
};

void InstallOperationGuidePanel();
