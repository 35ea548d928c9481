// The main menu: starts a run, shows gold and diamonds (redrawn on
// "RefreshCurrency"), the age-rating line, and the buttons into the shop,
// tasks, gifts, settings, saves, sign-in and quitting. On a fresh profile it
// opens the privacy notice first, then today's sign-in. Panels it opens that
// are not built in yet simply do not open.
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

class InitPanel : public HudBase {
public:
    // False while the menu is shown, true after it closes.
    static bool isPlayGame;

    ~InitPanel() override;

    void BindElement() override;
    void InitListener() override;
    void Show() override;
    void Close() override;
    void OnShow() override;

    void RefreshCurrency();
    void RefreshCadpa();
    // The sign-in badge shows while today's step is open.
    void RefreshSignSymbol();
    // The debug panel (when on) and today's open sign-in, over the menu.
    void OpenMenuPopups();
    // The start button's work, also reached by scripts through the button.
    void OnClickStart();

    engine::ComponentRef<engine::Text> textGold, textDiamond, text_cadpa;
    engine::ObjectRef leftBtn, signInBadge;

private:
    void Bind(const char* element, bool coolDown, std::function<void()> action);
    bool m_listening = false;
};
