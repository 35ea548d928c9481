// The controls explanation ("NewPlayerPanel"): the phone page or the
// keyboard-and-mouse page, by platform. Pauses a run while it is up; a tap
// anywhere closes it.
#pragma once
#include "game/ui/HudBase.h"

class NewPlayerPanel : public HudBase {
public:
    void InitListener() override;
    void OnShow() override;
    void Close() override;

private:
    bool m_PausedRun = false;
};
