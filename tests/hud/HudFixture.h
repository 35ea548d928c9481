// The HUD's panels on the shipped templates (ShippedPanelsTest): the HUD's
// run hooks recording what the panels ask for, a fake video service, and
// probe panels standing in for the ones opened next.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/combat/PlayerCtrl.h"
#include "game/profile/SettingCore.h"
#include "game/rules/RogueManager.h"
#include "game/ui/DoubleRogueItemPanel.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudLinks.h"
#include "game/ui/HudTag.h"
#include "game/ui/MainPanel.h"
#include "game/ui/RoguelikePanel.h"
#include "game/ui/UseRoguelikePanel.h"
#include "tests/ui_game/ShippedPanelsFixture.h"

class HudTest : public ShippedPanelsTest {
protected:
    void SetUp() override {
        ShippedPanelsTest::SetUp();
        // A fatal assertion in the base SetUp returns from that method alone. Without this check
        // the code below would go on with a half-built profile.
        if (HasFatalFailure()) return;
        // The values reset here are static and outlive a test, so picks, re-deals or a pending
        // reinforcement would otherwise reach the next one.
        SettingCore::langetype = 1;
        u->RefreshPlayerProperty();
        RogueManager::ClearRogue();
        RogueManager::m_IsShow = false;
        RoguelikePanel::m_AdCount = 0;
        DoubleRogueItemPanel::m_OpenCount = 0;
        PlayerCtrl::isChosen = 0;
        MainPanel::CancelPendingReinforce();

        // Resets the hooks before setting its own, so a derived fixture must add its hooks after
        // this SetUp has run.
        HudLinks::Reset();
        HudLinks::SetGamePlay = [this](bool p) { playing = p; };
        // Pays at once, inside the call, so a test can check the result right after the press.
        // With adPays false the request is counted and nothing else happens.
        HudLinks::ShowRewardAd = [this](std::function<void()> pay) {
            ++adRequests;
            if (adPays) pay();
        };
        HudCore::Register(HudTag::RoguelikePanel, std::make_unique<RoguelikePanel>());
        HudCore::Register(HudTag::UseRoguelikePanel, std::make_unique<UseRoguelikePanel>());
        HudCore::Register(HudTag::DoubleRogueItemPanel, std::make_unique<DoubleRogueItemPanel>());
        HudCore::Register(HudTag::MainPanel, std::make_unique<MainPanel>());
        for (const char* probe : {HudTag::ExtraReinforcePanel, HudTag::DeadPanel, HudTag::MunePanel})
            HudCore::Register(probe, std::make_unique<ProbePanel>());
    }
    void TearDown() override {
        ShippedPanelsTest::TearDown();
        RogueManager::ClearRogue();
        // The hooks capture this fixture, so they have to go before it is destroyed.
        HudLinks::Reset();
    }

    template <typename T>
    T* Panel(const char* name) { return HudCore::Get<T>(name); }
    ProbePanel* Probe(const char* name) { return HudCore::Get<ProbePanel>(name); }
    // Presses a button found by path below a panel's root.
    void Press(HudBase* panel, const std::string& path) {
        ASSERT_NE(panel, nullptr);
        engine::SceneObject* o = panel->gameObject() ? panel->gameObject()->FindChild(path) : nullptr;
        ASSERT_NE(o, nullptr) << path;
        auto* b = o->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Press();
    }
    // Runs whole steps: 0.25 s at the default step makes three updates, 0.3 s in all. The small
    // tolerance keeps rounding in the sum from adding one more.
    void Advance(float seconds, float step = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) engine::TweenManager::Update(step);
    }

    bool playing = true;
    bool adPays = true;
    int adRequests = 0;
};
