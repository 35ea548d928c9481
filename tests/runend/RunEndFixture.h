// The run-end panels on the shipped templates (ShippedPanelsTest): the
// run-end hooks recording what the panels ask of the run, a fake video
// service that pays (or not) on demand, and probe panels for the screens
// opened next.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/profile/SettingCore.h"
#include "game/ui/DeadPanel.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudTag.h"
#include "game/ui/MunePanel.h"
#include "game/ui/RecoverHpPanel.h"
#include "game/ui/RevivalPanel.h"
#include "game/ui/RunEndLinks.h"
#include "game/ui/WeaponTrialPanel.h"
#include "tests/ui_game/ShippedPanelsFixture.h"

// Every hook answers from the fields at the bottom or writes to them. A test sets the fields,
// opens a panel, presses its buttons and then checks the fields and the call log.
class RunEndTest : public ShippedPanelsTest {
protected:
    void SetUp() override {
        ShippedPanelsTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // code below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        SettingCore::langetype = 1;
        engine::Time::timeScale = 1;
        u->RefreshPlayerProperty();

        HudLinks::Reset();
        HudLinks::SetGamePlay = [this](bool p) { playing = p; };
        RunEndLinks::Reset();
        // Answers at once, before the call returns. With adPays a test can also set payTwice to
        // see what a second payout does; without it the refusal callback runs, if there is one.
        RunEndLinks::ShowRewardAd = [this](std::function<void()> pay, std::function<void()> noPay) {
            ++adRequests;
            if (adPays) {
                if (pay) pay();
                if (pay && payTwice) pay();
            } else if (noPay) {
                noPay();
            }
        };
        RunEndLinks::Revival = [this] { calls.push_back("Revival"); };
        RunEndLinks::ReSetPlayer = [this] { calls.push_back("ReSetPlayer"); };
        RunEndLinks::ReSetUpdate = [this] { calls.push_back("ReSetUpdate"); };
        // Logs the value with the name, for example SetLevel3, and keeps it so that the Level hook
        // returns it.
        RunEndLinks::SetLevel = [this](int32_t l) { calls.push_back("SetLevel" + std::to_string(l)); level = l; };
        RunEndLinks::Level = [this] { return level; };
        RunEndLinks::InitScene = [this] {
            calls.push_back("InitScene");
            // Lets a test have the weapon trial open in the middle of the scene setup.
            if (initSceneOpensTrial) HudCore::Show(HudTag::WeaponTrialPanel, HudOpenType::AddOpen);
        };
        // Both flags go into the log as digits: true and false give LevelReset10.
        RunEndLinks::LevelReset = [this](bool a, bool b) { calls.push_back(std::string("LevelReset") + (a ? "1" : "0") + (b ? "1" : "0")); };
        RunEndLinks::ClearEnemies = [this] { calls.push_back("ClearEnemies"); };
        RunEndLinks::QuitGame = [this] { calls.push_back("QuitGame"); };
        RunEndLinks::SetPanelShow = [this](bool on) { panelShow = on; };
        RunEndLinks::CurRevivalTimes = [this] { return revivals; };
        RunEndLinks::SetCurRevivalTimes = [this](int32_t n) { revivals = n; };
        RunEndLinks::DefaultRevivalTimes = [] { return 3; };
        RunEndLinks::Kills = [this] { return kills; };
        RunEndLinks::BestStreak = [this] { return streak; };
        RunEndLinks::NoHarmTime = [this] { return noHarm; };
        RunEndLinks::PassLevel = [this] { return passed; };

        HudCore::Register(HudTag::MunePanel, std::make_unique<MunePanel>());
        HudCore::Register(HudTag::DeadPanel, std::make_unique<DeadPanel>());
        HudCore::Register(HudTag::RevivalPanel, std::make_unique<RevivalPanel>());
        HudCore::Register(HudTag::CloseGameTipsPanel, std::make_unique<CloseGameTipsPanel>());
        HudCore::Register(HudTag::WeaponTrialPanel, std::make_unique<WeaponTrialPanel>());
        HudCore::Register(HudTag::RecoverHpPanel, std::make_unique<RecoverHpPanel>());
        for (const char* probe : {HudTag::InitPanel, HudTag::DestinyPanel, HudTag::MainPanel, HudTag::ShopPanel,
                                  HudTag::UseRoguelikePanel})
            HudCore::Register(probe, std::make_unique<ProbePanel>());
    }
    void TearDown() override {
        // The hooks stay in place while the base tears down. They must be reset after that,
        // because they capture this fixture and would outlive it.
        ShippedPanelsTest::TearDown();
        HudLinks::Reset();
        RunEndLinks::Reset();
        engine::Time::timeScale = 1;
    }

    template <typename T>
    T* Open(const char* name, HudOpenType how = HudOpenType::AddOpen) {
        HudCore::Show(name, how);
        return HudCore::Get<T>(name);
    }
    // Presses the button directly, with no pointer input. A failed ASSERT only leaves this helper,
    // so the calling test carries on.
    void Press(HudBase* panel, const std::string& element) {
        ASSERT_NE(panel, nullptr);
        auto it = panel->nodedic.find(element);
        ASSERT_NE(it, panel->nodedic.end()) << element;
        auto* b = it->second.Get() ? it->second.Get()->GetComponent<engine::Button>() : nullptr;
        ASSERT_NE(b, nullptr) << element;
        b->Press();
    }
    // The panel must not be null here; only a missing text element gives the marker.
    std::string TextOf(HudBase* panel, const std::string& element) {
        auto* t = panel->Find<engine::Text>(element);
        return t ? t->text() : "<none>";
    }
    // Game time, at the current time scale.
    void Advance(float seconds, float step = 0.05f) {
        // The small slack keeps rounding from adding a step: 0.2 seconds at 0.05 is four updates.
        // At time scale 0 the tweens get zero time and stand still.
        for (float t = 0; t < seconds - 1e-4f; t += step) engine::TweenManager::Update(step * engine::Time::timeScale);
    }

    bool playing = true, adPays = true, payTwice = false, panelShow = false, initSceneOpensTrial = false;
    int adRequests = 0;
    // Starts with the full number of revivals, matching the default of 3 that the hook reports.
    int32_t level = 0, revivals = 3, kills = 0, noHarm = 0;
    float streak = 0;
    std::vector<const Basic*> passed;
    // Hook names in the order they were called, so a test can check the sequence as well as the
    // calls.
    std::vector<std::string> calls;
};
