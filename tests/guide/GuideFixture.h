// The tutorials on the shipped templates (ShippedPanelsTest): the guide
// wiring of the game (InstallGuides), the level's pause flags and the touch
// panel, and frames run through the engine loop so delayed steps and
// per-frame steps run.
#pragma once
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/FireCore.h"
#include "game/combat/FiringModeChoice.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/TouchPanel.h"
#include "game/combat/WeaponTargets.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemiesHooks.h"
#include "game/enemies/LevelSmoething.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/ui/ChooseFiringModePanel.h"
#include "game/ui/GuideCore.h"
#include "game/ui/GuideInstall.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/HudView.h"
#include "game/ui/OperationGuidePanel.h"
#include "game/ui/TouchPanelHud.h"
#include "game/ui/UiStyle.h"
#include "tests/ui_game/ShippedPanelsFixture.h"

// Much of the state behind the tutorials is static and outlives a test, so SetUp resets it before
// binding events and TearDown undoes both. Tests then inject input, advance time with Run, and ask
// Guide, Step and ElementActive what is showing.
class GuideTest : public ShippedPanelsTest {
protected:
    void SetUp() override {
        ShippedPanelsTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // setup would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        engine::Time::Reset();
        engine::Engine::ClearSystems();
        // Tweens are the only system added after the clear, and they advance by the engine's frame
        // time. Without it, tweens would stand still during Run.
        engine::Engine::AddSystem(engine::Stage::Tweens, [] { engine::TweenManager::Update(engine::Time::deltaTime); });
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Input::SetScreenSize(1280, 720);
        engine::ComponentRegistry::Register<UiStyle>("UiStyle");
        HudView::Reset();
        CombatHooks::Reset();
        EnemiesHooks::Reset();
        WeaponTargets::Reset();
        GuideCore::Reset();
        Config::ResetDefaults();
        Config::BindEvent();
        LevelSmoething::SetGamePlay(true);
        FireCore::FireMode = FireMode::AutoAim;
        PlayerCtrl::OnFire = PlayerCtrl::FingerDown = false;
        FiringModeChoice::BindEvent();
        GameEnter::gamebase = engine::SceneObject::Create("gamebase");
        // Tests may load scenes, and the object behind the static gamebase pointer has to outlast
        // them.
        GameEnter::gamebase->KeepAcrossSceneLoads();

        // These registrations come before InitHud, which sets up the panels; the touch panel can
        // be shown only after that.
        RegisterTouchPanelHud();
        InstallChooseFiringModePanel();
        InstallGuides();
        // Every shipped template gets its panel; the ones built here get their class.
        HudView::InitHud();
        HudCore::Show(TouchPanel::hudname, HudOpenType::AddOpen);
    }
    void TearDown() override {
        // Undoes the two BindEvent calls of SetUp, so the next test does not start with its
        // handlers bound twice.
        FiringModeChoice::UnbindEvent();
        Config::UnbindEvent();
        TouchPanel::Instance().Clear();
        // The hooks and static state are reset only after the base teardown, so they are still in
        // place while it runs.
        ShippedPanelsTest::TearDown();
        HudView::Reset();
        GameEnter::gamebase = nullptr;
        engine::Engine::ClearSystems();
        CombatHooks::Reset();
        EnemiesHooks::Reset();
        WeaponTargets::Reset();
        GuideCore::Reset();
        Config::ResetDefaults();
        LevelSmoething::SetGamePlay(true);
        engine::Input::Reset();
    }

    // Runs frames of 1/60 s for `seconds` of game time; what was injected
    // before is the first frame's input.
    static void Run(float seconds) {
        // Rounds to the nearest frame: 0.1 s gives 6 frames, and anything under 1/120 s gives
        // none.
        const int frames = int(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Frame(1.0f / 60);
            // Comes after the frame, so a key injected before Run is still a fresh press in the
            // first frame and is no longer new in the second.
            engine::Input::BeginFrame();
        }
    }
    static OperationGuidePanel* Guide() { return HudCore::Get<OperationGuidePanel>(HudTag::OperationGuidePanel); }
    // Gives -1 while no operation guide is running, whatever id the last one left behind.
    static int32_t Step() { return GuideCore::IsOpeGuideStart ? GuideCore::OpeGuideInfo.guideId : -1; }
    // A null panel, a panel without an object and an unknown path all give false, so a false
    // result does not tell a hidden element from a missing one.
    static bool ElementActive(HudBase* panel, const std::string& path) {
        engine::SceneObject* o = panel && panel->gameObject() ? panel->gameObject()->FindChild(path) : nullptr;
        return o && o->activeInHierarchy();
    }
    // The advance button, pressed as a tap does.
    static void TapNext() {
        engine::SceneObject* o = Guide()->gameObject()->FindChild("btnNextStep");
        // A failed assertion returns from TapNext only; the calling test carries on.
        ASSERT_TRUE(o && o->activeInHierarchy()) << "step " << Step() << " takes no tap";
        // Presses the button directly, past the input system and the hit test, so a mask covering
        // the button does not stop it. The guide panel must exist before the call.
        o->GetComponent<engine::Button>()->Press();
    }
    // Screen pixels of an element's centre.
    static engine::Vec2 Centre(HudBase* panel, const std::string& path) {
        // The path must name an existing element, as the result is used unchecked.
        engine::SceneObject* o = panel->gameObject()->FindChild(path);
        // Corners 0 and 2 are diagonally opposite, so their average is the centre: (100, 200) and
        // (300, 260) give (200, 230).
        const auto c = engine::RectTransform::Of(o)->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
};
