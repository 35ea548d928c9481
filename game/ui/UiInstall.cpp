/*
 * Registers component types and panel factories by name, then fills the hooks through which the
 * framework reaches the interface. The lambdas capture nothing and find their targets when called,
 * so this code holds no pointer to a panel.
 */
#include "game/ui/UiInstall.h"
#include "game/ui/TouchPanelHud.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/framework/GameHooks.h"
#include "game/framework/LogoPanel.h"
#include "game/framework/Snapshot.h"
#include "game/framework/TextShowControl.h"
#include "game/framework/TxtLoadTip.h"
#include "game/text/LanguageText.h"
#include "game/ui/BootBar.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/GuideInstall.h"
#include "game/ui/FocusPause.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/MenuFocus.h"
#include "game/ui/PanelQuery.h"
#include "game/ui/SyncBtnAni.h"
#include "game/ui/UIMaskManager.h"
#include "game/ui/UiStyle.h"
#include "game/ui/WaitPanel.h"

void InstallUi() {
    using engine::ComponentRegistry::Register;
    // The string is the "type" a template writes, so it has to change together with the templates
    // that use it.
    Register<EventTriggerListener>("EventTriggerListener");
    Register<SyncBtnAni>("SyncBtnAni");
    Register<UIMaskManager>("UIMaskManager");
    Register<BootBar>("BootBar");
    Register<LogoPanel>("LogoPanel");
    Register<TxtLoadTip>("TxtLoadTip");
    Register<TextShowControl>("TextShowControl");
    Register<UiStyle>("UiStyle");

    // A factory is registered, not a panel: each call creates a new object and hands its ownership
    // to the caller.
    HudView::RegisterPanel(HudTag::LoadPanel, [] { return std::make_unique<LoadPanel>(); });
    HudView::RegisterPanel(HudTag::WaitPanel, [] { return std::make_unique<WaitPanel>(); });
    RegisterTouchPanelHud();
    InstallGuides();

    // These steps run when the hook is called, not during InstallUi.
    GameHooks::HudViewInitHud = [] {
        HudView::InitHud();
        MenuFocus::Install();
        FocusPause::Install();
    };
    // The explicit return type converts the panel to LoadScreen, the type the hook deals in.
    GameHooks::GetLoadScreen = []() -> LoadScreen* { return HudCore::Get<LoadPanel>(HudTag::LoadPanel); };
    GameHooks::SetBootFill = [](float v) { BootBar::SetFill(v); };
    GameHooks::BindLanguageText = [](engine::Component* label, int key) {
        // A label that is null or not a Text fails the cast and is left alone.
        if (auto* t = dynamic_cast<engine::Text*>(label)) LanguageText::Create(t, key);
    };
    Snapshot::AddProvider({"panels"}, [](nlohmann::json& s) { s["panels"] = PanelQuery::ShownPanels(); });
}
