/*
 * Checks that each firing mode button sets the mode, picks the tutorial step and closes the
 * choice, and that the tutorial's message opens it. FiringModeChoice reaches the outside through
 * static hooks, which the fixture fills with lambdas that count calls and keep the last step id.
 * BindEvent must run before the broadcast for the message to arrive.
 */
#include <gtest/gtest.h>

#include "game/combat/FiringModeChoice.h"
#include "game/combat/FireCore.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"

namespace {
class ModeChoice : public ::testing::Test {
protected:
    void SetUp() override {
        Msger::Clear();
        // The current step is 40, and the buttons branch from it: manual fire leads to 41, auto
        // fire to 42.
        FiringModeChoice::GuideId = [] { return 40; };
        FiringModeChoice::SetNextStepId = [this](int32_t id) { next = id; };
        FiringModeChoice::Open = [this] { ++opened; };
        FiringModeChoice::Close = [this] {
            ++closed;
            FiringModeChoice::OnClose();
        };
        Msger::AddNull(GMsg::SycnFiringMode, MsgHandlerKey::Of(this, 1), [this] { ++synced; });
        Msger::AddNull(GMsg::EnterNextOperationGuide, MsgHandlerKey::Of(this, 2), [this] { ++guided; });
    }
    void TearDown() override {
        FiringModeChoice::UnbindEvent();
        FiringModeChoice::GuideId = nullptr;
        FiringModeChoice::SetNextStepId = nullptr;
        FiringModeChoice::Open = nullptr;
        FiringModeChoice::Close = nullptr;
        // The mode is static and would otherwise carry over into the next test.
        FireCore::FireMode = FireMode::AutoAim;
        Msger::Clear();
    }
    int next = 0, opened = 0, closed = 0, synced = 0, guided = 0;
};
}  // namespace

TEST_F(ModeChoice, EachButtonSetsTheModeAndItsTutorialBranch) {
    struct Case {
        void (*press)();
        FireMode mode;
        int next;
    } cases[] = {{&FiringModeChoice::OnBtnManualFire, FireMode::ManualAim, 41},
                 {&FiringModeChoice::OnBtnAutoFire, FireMode::AutoAim, 42}};
    // The counters run on across both cases, so each press must add exactly one.
    int n = 0;
    for (const Case& c : cases) {
        FireCore::FireMode = c.mode == FireMode::AutoAim ? FireMode::ManualAim : FireMode::AutoAim;
        c.press();
        ++n;
        EXPECT_EQ(FireCore::FireMode, c.mode);
        EXPECT_EQ(next, c.next);
        EXPECT_EQ(synced, n);
        EXPECT_EQ(closed, n);
        EXPECT_EQ(guided, n);  // closing moves the tutorial on
    }
}

TEST_F(ModeChoice, TheTutorialsMessageOpensThePanel) {
    FiringModeChoice::BindEvent();
    Msger::Broadcast(GMsg::ChooseFiringMode);
    EXPECT_EQ(opened, 1);
}
