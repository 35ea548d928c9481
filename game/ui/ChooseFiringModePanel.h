// The tutorial's panel that lets the player pick manual or automatic aiming:
// two choices with their names and descriptions. Opened over the HUD by
// "ChooseFiringMode"; what the choices do is FiringModeChoice's. Holds only
// handles to its own widgets.
#pragma once
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

class ChooseFiringModePanel : public HudBase {
public:
    ~ChooseFiringModePanel() override;
    void OnDestroy() override;
    void BindElement() override;
    void InitListener() override;
    void Show() override;
    void Close() override;
    // While shown: 1 / 2 and the controller's LB / RB pick as the two
    // buttons do, and the hint names the control in hand.
    void Step();

    engine::ComponentRef<engine::Button> m_BtnManualFire, m_BtnAutoFire;
    engine::ComponentRef<engine::Text> m_TxtHint;
    engine::ComponentRef<engine::Text> m_TxtManualFireName, m_TxtManualFireDes, m_TxtAutoFireName, m_TxtAutoFireDes;

private:
    void ShowHint();
    engine::InputDevice m_HintDevice = engine::InputDevice::Touch;
};

// Registers the panel and routes the choice's opening and closing to it.
void InstallChooseFiringModePanel();
