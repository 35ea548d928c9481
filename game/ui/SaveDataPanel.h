// The save-slot list ("SaveDataPanel"): three slots read afresh from storage
// on every show. In a run a slot press asks, then saves the run into it; in
// the main menu a filled slot starts a run from it. Owns element handles and
// the last pressed slot; the slots themselves belong to LocalData.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

class SaveDataPanel : public HudBase {
public:
    struct SavePlayInfo {
        engine::ObjectRef info;
        engine::ComponentRef<engine::Button> btn;
        engine::ComponentRef<engine::Text> textkill, textlevel;
        int32_t saveid = 0;
    };

    // True while a run is in progress (the main menu is closed).
    static std::function<bool()> IsPlayGame;

    void BindElement() override;
    void InitListener() override;
    void Show() override;

    void OnClickSlot(int32_t i);
    void OnClickClose();
    // Re-reads the slots and redraws them.
    void RefreshSlots();

    std::array<SavePlayInfo, 3> savePlayInfos;
    std::array<engine::ComponentRef<engine::Text>, 3> textsaves;
    engine::ComponentRef<engine::Button> btnclose;
    int32_t Clickid = -1;

    // The confirmed save of the run into slot i.
    void SaveInto(int32_t i);

private:
    void StartFrom(int32_t i);
    bool m_bound = false;
};
