/*
 * Presses the firing mode panel's buttons and sends its message with no UI behind them. The
 * fixture plugs counting lambdas into the panel's static hooks and into two broadcast messages, so
 * a test presses a button and then reads the counters. Hooks, messages and the fire mode are
 * process-wide, so they are set and undone around each test.
 */
#include <gtest/gtest.h>

#include "game/combat/ChooseFiringModePanel.h"
#include "game/combat/FireCore.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"

namespace {
class FiringModeChoice : public ::testing::Test {
protected:
    void SetUp() override {
        Msger::Clear();
        ChooseFiringModePanel::GuideId = [] { return 40; };
        ChooseFiringModePanel::SetNextStepId = [this](int32_t id) { next = id; };
        ChooseFiringModePanel::Open = [this] { ++opened; };
        // Calls OnClose itself, because with this hook replaced no real panel is there to report
        // that it closed.
        ChooseFiringModePanel::Close = [this] {
            ++closed;
            ChooseFiringModePanel::OnClose();
        };
        Msger::AddNull(GMsg::SycnFiringMode, MsgHandlerKey::Of(this, 1), [this] { ++synced; });
        Msger::AddNull(GMsg::EnterNextOperationGuide, MsgHandlerKey::Of(this, 2), [this] { ++guided; });
    }
    // The hooks capture this fixture, so they must be gone before it is destroyed.
    void TearDown() override {
        ChooseFiringModePanel::UnbindEvent();
        ChooseFiringModePanel::GuideId = nullptr;
        ChooseFiringModePanel::SetNextStepId = nullptr;
        ChooseFiringModePanel::Open = nullptr;
        ChooseFiringModePanel::Close = nullptr;
        FireCore::FireMode = FireMode::AutoAim;
        Msger::Clear();
    }
    int next = 0, opened = 0, closed = 0, synced = 0, guided = 0;
};
}  // namespace

TEST_F(FiringModeChoice, EachButtonSetsTheModeAndItsTutorialBranch) {
    struct Case {
        void (*press)();
        FireMode mode;
        int next;
    } cases[] = {{&ChooseFiringModePanel::OnBtnManualFire, FireMode::ManualAim, 41},
                 {&ChooseFiringModePanel::OnBtnAutoFire, FireMode::AutoAim, 42}};
    int n = 0;
    for (const Case& c : cases) {
        // Starts from the opposite mode, so a button that changed nothing would fail.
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

TEST_F(FiringModeChoice, TheTutorialsMessageOpensThePanel) {
    ChooseFiringModePanel::BindEvent();
    Msger::Broadcast(GMsg::ChooseFiringMode);
    EXPECT_EQ(opened, 1);
}
