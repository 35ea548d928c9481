// The tutorial's panel that lets the player pick manual or automatic aiming:
// two choices with their names and descriptions. Opened over the HUD by
// "ChooseFiringMode"; what the choices do is FiringModeChoice's. Holds only
// handles to its own widgets.
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

class ChooseFiringModePanel : public HudBase {
public:
    void BindElement() override;
    void InitListener() override;
    void Close() override;

    engine::ComponentRef<engine::Button> m_BtnManualFire, m_BtnAutoFire;
    engine::ComponentRef<engine::Text> m_TxtManualFireName, m_TxtManualFireDes, m_TxtAutoFireName, m_TxtAutoFireDes;
};

// Registers the panel and routes the choice's opening and closing to it.
void InstallChooseFiringModePanel();
