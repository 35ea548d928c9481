// The pause menu of a run: pauses, shows the hero's current stats, and
// offers resume, restart in place, settings, save slots, the run's picks
// and the way home through a confirmation. Owns only element references.
#pragma once
#include <string>

#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

class MunePanel : public HudBase {
public:
    void BindElement() override;
    void InitListener() override;
    void Show() override;
    void OnShow() override;
    void Close() override;

    void RefreshProperty();
    void OnClickResume();
    void OnClickRestart();
    void OnClickSet();
    void OnClickSave();
    void OnClickHome();
    void OnClickRoguePanel();

    // The stat texts as the menu writes them (also for tests).
    static std::string CritText(float crit);
    static std::string AtkSpeedText(float shotInterval);

    engine::ComponentRef<engine::Text> m_MaxHpText, m_MoveSpeedText, m_AtkText, m_CritText, m_GunCounText,
        m_AtkSpeedText, m_ChageGunText, m_AtkCritText, m_AtkRangeText;
};

// The home confirmation of the pause menu: confirming ends the run at the
// settlement screen.
class CloseGameTipsPanel : public HudBase {
public:
    void BindElement() override;
    void OpenDeadPanel();
};
