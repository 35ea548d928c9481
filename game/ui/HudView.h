// Fills the panel registry at start-up, in the game's fixed panel order,
// and opens the main menu. Subsystems say which class a panel name makes
// (RegisterPanel, from their Install function); a name with a template but
// no class gets a plain HudBase, a name with no template is left out.
#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>

class HudBase;

struct HudView {
    using Factory = std::function<std::unique_ptr<HudBase>()>;

    static HudBase* mainPanel;
    static HudBase* hitTextPanel;

    // The 36 panel names in registration order.
    static std::span<const char* const> PanelOrder();
    static void RegisterPanel(const std::string& name, Factory factory);
    static void InitHud();
    // Forgets the factories and the two kept panels (tests).
    static void Reset();
};
