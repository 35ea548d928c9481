// The operation tutorial over the shipped step table: each step's trigger
// moves it on (and no other), the steps pause and resume play and stop and
// restart the spawner as their events say, taps reach the controls only
// through the hole, and a first level left half-way ends the tutorial.
#include "GuideFixture.h"

#include "game/combat/AutoAim.h"
#include "game/combat/JoystickCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/tables/ProgressionRows.h"
#include "game/ui/GuideText.h"

using engine::Vec2;

namespace {

// The player inputs the tests can give. GuideChainTest::Fire turns them into calls on the panels,
// and Name turns them into words for the trace in Walk.
enum class Trigger { Tap, Stick, Fire, Aim, PickManual, PickAuto, Target };

const char* Name(Trigger t) {
    switch (t) {
        case Trigger::Tap: return "tap";
        case Trigger::Stick: return "stick";
        case Trigger::Fire: return "fire";
        case Trigger::Aim: return "aim";
        case Trigger::PickManual: return "manual";
        case Trigger::PickAuto: return "auto";
        case Trigger::Target: return "target";
    }
    return "?";
}

// One link of a tutorial chain. Walk asserts the current step before it fires, so the next of one
// row has to equal the step of the row below it, even where the tutorial stays put, as in 13 to
// 13.
struct Expect {
    int32_t step;       // the step shown when the trigger comes
    Trigger trigger;
    int32_t next;       // the step after it (-1: the tutorial is over)
    bool playing;       // play runs once the next step is up
    bool spawning;      // the spawner may run then
};

class GuideChainTest : public GuideTest {
protected:
    // An enemy five units from the hero (at the origin), seen by the aiming.
    void PutEnemyInReach() {
        // The target needs a pointer that is not null and still valid after this method returns,
        // because the Gather hook outlives the call. A static int gives such an address. No
        // EnemyObj lives there, so the pointer serves as an identity and its fields must not be
        // read.
        static int dummy;
        WeaponTargets::Gather = [](std::vector<WeaponTargets::Target>& out) {
            out.push_back({reinterpret_cast<EnemyObj*>(&dummy), engine::Vec3(5, 0, 0), 0.5f});
        };
        WeaponTargets::Invalidate();
    }
    // Gives one input directly to the panel that handles it, without injected events or a frame in
    // between. It returns at once; a step change that follows has to be waited for with Run.
    void Fire(Trigger t) {
        TouchPanel& touch = TouchPanel::Instance();
        switch (t) {
            case Trigger::Tap: TapNext(); break;
            // The point is taken from the stick's own centre, 60 units to its right, so the test
            // does not depend on where the layout puts the stick.
            case Trigger::Stick: touch.JoyCenter_Move(Centre(HudCore::Get("TouchPanel"), "JoyStick") + Vec2(60, 0)); break;
            case Trigger::Fire: touch.OnAtk(Vec2(0)); break;
            case Trigger::Aim: touch.joyCenterMove(touch.AtkBasePostion + Vec2(40, 30)); break;
            case Trigger::PickManual: HudCore::Get(HudTag::ChooseFiringModePanel)->gameObject()->FindChild("btnManualFire")->GetComponent<engine::Button>()->Press(); break;
            case Trigger::PickAuto: HudCore::Get(HudTag::ChooseFiringModePanel)->gameObject()->FindChild("btnAutoFire")->GetComponent<engine::Button>()->Press(); break;
            // The order matters: the enemy must be in the hook before the search looks for one,
            // and the search must have run before the guide asks whether it can resume.
            case Trigger::Target:
                PutEnemyInReach();
                AutoAim::Instance()->SearchTarget(engine::Vec3(0));
                AutoAim::Instance()->CheckAttackGuideResume();
                break;
        }
    }
    // Starts at step 1 and plays the chain link by link. The 0.2 s before the first trigger
    // carries it past the first 0.1 s of a step, in which taps are dropped.
    void Walk(const std::vector<Expect>& chain) {
        GuideCore::SetOpeGuideInfo(1, nullptr);
        Run(0.2f);
        for (const Expect& e : chain) {
            SCOPED_TRACE(std::string("step ") + std::to_string(e.step) + " by " + Name(e.trigger));
            // A wrong step makes the remaining links meaningless, so the walk stops here. The
            // assertion returns from Walk alone; the checks after the call in the test still run.
            ASSERT_EQ(Step(), e.step);
            Fire(e.trigger);
            const OperationGuide* row = OperationGuideTable::Find(e.step);
            // Waits for the delay in the step's own row, so retiming the table does not break the
            // test. The extra 0.25 s lets the next step come up and outlast the time in which it
            // drops taps. A step without a row waits just the 0.25 s.
            Run(float(row ? row->waitTime : 0) + 0.25f);
            EXPECT_EQ(Step(), e.next);
            EXPECT_EQ(LevelSmoething::IsGamePlay, e.playing);
            EXPECT_EQ(Config::canSpawnEnemy, e.spawning);
        }
    }
};

}  // namespace

// The ids do not follow in order: the automatic branch runs 7, 10, 12, 9, 13, 14. Step 13 takes
// two triggers. The tap closes it with play and spawning on, and the first target found then
// pauses both for step 14. The last tap ends the tutorial, which Step reports as -1.
TEST_F(GuideChainTest, AutomaticAimBranchRunsFromWelcomeToFreePlay) {
    Walk({
        {1, Trigger::Tap, 2, false, false},
        {2, Trigger::Tap, 3, false, false},
        {3, Trigger::Tap, 4, false, false},
        {4, Trigger::Tap, 5, false, false},
        {5, Trigger::Tap, 6, true, false},   // play runs, nobody comes
        {6, Trigger::Stick, 7, true, false},
        {7, Trigger::Stick, 10, false, false},
        {10, Trigger::PickAuto, 12, false, false},
        {12, Trigger::Tap, 9, true, false},
        {9, Trigger::Fire, 13, true, true},   // the zombies come
        {13, Trigger::Tap, 13, true, true},   // closed, waiting for a target
        {13, Trigger::Target, 14, false, false},
        {14, Trigger::Tap, -1, true, true},
    });
    // The end has to undo what the steps changed: the panel is gone, the attack pause is lifted
    // and enemies may move, while the firing mode picked at step 10 stays.
    EXPECT_FALSE(Shown(HudTag::OperationGuidePanel));
    EXPECT_FALSE(GuideCore::IsOpeAttackGuidePause);
    EXPECT_TRUE(Config::canEnemyMove);
    EXPECT_EQ(FireCore::FireMode, FireMode::AutoAim);
}

// Differs from the automatic branch after the choice in step 10: 11 and 8 take the place of 12 and
// 9. Both branches meet at step 13, so the chain stops there and leaves the ending to the test
// above.
TEST_F(GuideChainTest, ManualAimBranchTakesTheAimStickStep) {
    Walk({
        {1, Trigger::Tap, 2, false, false},
        {2, Trigger::Tap, 3, false, false},
        {3, Trigger::Tap, 4, false, false},
        {4, Trigger::Tap, 5, false, false},
        {5, Trigger::Tap, 6, true, false},
        {6, Trigger::Stick, 7, true, false},
        {7, Trigger::Stick, 10, false, false},
        {10, Trigger::PickManual, 11, false, false},
        {11, Trigger::Tap, 8, true, false},
        {8, Trigger::Aim, 13, true, true},
    });
    EXPECT_EQ(FireCore::FireMode, FireMode::ManualAim);
}

// Gives wrong inputs at two places: step 6, which waits for the stick, and step 10, which waits
// for a choice of firing mode.
TEST_F(GuideChainTest, AStepIgnoresEveryTriggerButItsOwn) {
    Walk({{1, Trigger::Tap, 2, false, false}, {2, Trigger::Tap, 3, false, false}, {3, Trigger::Tap, 4, false, false},
          {4, Trigger::Tap, 5, false, false}, {5, Trigger::Tap, 6, true, false}});
    Fire(Trigger::Fire);
    Fire(Trigger::Aim);
    // A full second is longer than the 0.5 s step 7 needs to come up, so a wrongly accepted input
    // would have shown by now.
    Run(1);
    EXPECT_EQ(Step(), 6) << "the movement step moved on without the stick";
    Fire(Trigger::Stick);
    Run(0.8f);
    Fire(Trigger::Stick);
    Run(2);
    ASSERT_EQ(Step(), 10);
    // Behind the choice, the fire pad and a tap on the dimming do nothing.
    Fire(Trigger::Fire);
    Run(0.5f);
    EXPECT_EQ(Step(), 10);
    EXPECT_FALSE(ElementActive(Guide(), "btnNextStep"));
}

// Holds the stick and the D key during a fire step and expects no movement, then switches to a
// movement step to show that the same key works there.
TEST_F(GuideChainTest, OutsideTheMovementStepsTheStickAndKeysHoldStill) {
    GuideCore::SetOpeGuideInfo(9, nullptr);
    Run(0.2f);
    TouchPanel& touch = TouchPanel::Instance();
    touch.MoveAction(Centre(HudCore::Get("TouchPanel"), "JoyStick") + Vec2(60, 0));
    EXPECT_EQ(TouchPanel::hdir, 0);
    engine::Input::InjectKey(engine::KeyCode::D, true);
    EXPECT_EQ(JoystickCore::GetAxisHorizontal(), 0) << "the keys walked the hero during a fire step";
    // D is still held down while the step changes. The axis going from 0 to 1 without a new press
    // shows that the step decides when the key is read, not when it is pressed.
    GuideCore::SetOpeGuideInfo(6, nullptr);
    EXPECT_EQ(JoystickCore::GetAxisHorizontal(), 1);
    engine::Input::InjectKey(engine::KeyCode::D, false);
}

// Counted from the start, taps come at 0, 0.15, 0.15 and 0.2 s. The first is too early, and of the
// other three one counts, so the tutorial stands at step 2 and has not run on to 3 or 4.
TEST_F(GuideChainTest, TappingTwiceQuicklyAdvancesOneStep) {
    GuideCore::SetOpeGuideInfo(1, nullptr);
    TapNext();  // within the first 0.1 s: dropped
    Run(0.05f);
    EXPECT_EQ(Step(), 1);
    Run(0.1f);
    TapNext();
    TapNext();
    Run(0.05f);
    TapNext();
    Run(0.3f);
    EXPECT_EQ(Step(), 2);
}

// Asks the blocking rule directly first, then sends real touches through the controls to show that
// they obey it.
TEST_F(GuideChainTest, OnlyTheHoleLetsTouchesThroughToTheControls) {
    HudBase* touch = HudCore::Get("TouchPanel");
    const Vec2 stick = Centre(touch, "JoyStick");
    const Vec2 pad = Centre(touch, "btnAutoFireAtk");
    GuideCore::SetOpeGuideInfo(1, nullptr);
    Run(0.2f);
    EXPECT_TRUE(CombatCalls::GuideBlocksTouch(stick)) << "a plain dimming lets the stick be used";
    GuideCore::SetOpeGuideInfo(6, nullptr);
    Run(0.2f);
    EXPECT_FALSE(CombatCalls::GuideBlocksTouch(stick));
    EXPECT_FALSE(CombatCalls::GuideBlocksTouch(stick + Vec2(100, 100)));  // inside the hole's rim box
    EXPECT_TRUE(CombatCalls::GuideBlocksTouch(pad));
    // Played through the controls: the pad's touch is taken, the stick's is not.
    engine::Input::InjectTouch(31, engine::TouchPhase::Began, pad);
    Run(1.0f / 60);
    EXPECT_FALSE(PlayerCtrl::OnFire);
    engine::Input::InjectTouch(31, engine::TouchPhase::Ended, pad);
    // The touch lands 50 units right of the centre, so it already steers when it begins: hdir
    // turns positive after one frame, and that movement also completes step 6.
    engine::Input::InjectTouch(32, engine::TouchPhase::Began, stick + Vec2(50, 0));
    Run(1.0f / 60);
    EXPECT_GT(TouchPanel::hdir, 0);
    engine::Input::InjectTouch(32, engine::TouchPhase::Ended, stick);
    Run(1);
    EXPECT_EQ(Step(), 7);
}

TEST_F(GuideChainTest, LeavingTheLevelHalfWayEndsTheTutorialAndFreesTheEnemies) {
    GuideCore::SetOpeGuideInfo(6, nullptr);
    Run(0.2f);
    EXPECT_FALSE(Config::canEnemyMove);
    Fire(Trigger::Stick);  // step 7 is due in 0.5 s
    // The level is left while step 7 is still pending. The following second outlasts its 0.5 s, so
    // a step that had not been cancelled would overwrite the guideId of 6 checked below.
    EnemiesHooks::GuideAbandon();
    Run(1);
    EXPECT_FALSE(GuideCore::IsOpeGuideStart);
    EXPECT_FALSE(Shown(HudTag::OperationGuidePanel));
    EXPECT_TRUE(Config::canEnemyMove);
    EXPECT_EQ(GuideCore::OpeGuideInfo.guideId, 6) << "a dropped step still came";
}

// After its tap, step 13 has closed its panel and waits for a target, so the tutorial is still
// running with nothing on screen. Leaving the level must end this state too, or the first enemy
// found later would bring up step 14.
TEST_F(GuideChainTest, SuspendedTutorialEndsWhenTheLevelIsLeft) {
    GuideCore::SetOpeGuideInfo(13, nullptr);
    Run(0.2f);
    TapNext();
    Run(0.3f);
    // Without the suspended state the checks below would pass while testing nothing.
    ASSERT_TRUE(GuideCore::IsOpeAttackGuidePause);
    EnemiesHooks::GuideAbandon();
    Fire(Trigger::Target);
    Run(0.3f);
    EXPECT_FALSE(GuideCore::IsOpeGuideStart);
    EXPECT_FALSE(Shown(HudTag::OperationGuidePanel)) << "an old tutorial came back in a new level";
}

// Jumps straight to a step of each kind with SetOpeGuideInfo and completes it from the keyboard
// and the controller. Inputs are held while Run lets frames pass and are released afterwards, so
// that one does not leak into the next step.
TEST_F(GuideChainTest, KeyboardAndControllerCompleteEveryKindOfStep) {
    using engine::Input;
    using engine::KeyCode;
    GuideCore::SetOpeGuideInfo(1, nullptr);
    Run(0.2f);
    Input::InjectKey(KeyCode::Return, true);
    Run(0.3f);
    Input::InjectKey(KeyCode::Return, false);
    EXPECT_EQ(Step(), 2) << "Enter";
    Input::InjectKey(engine::KeyCode::PadA, true);
    Run(0.3f);
    Input::InjectKey(engine::KeyCode::PadA, false);
    EXPECT_EQ(Step(), 3) << "the controller's A";

    GuideCore::SetOpeGuideInfo(6, nullptr);
    Run(0.2f);
    Input::InjectKey(KeyCode::W, true);
    Run(0.3f);
    Input::InjectKey(KeyCode::W, false);
    Run(0.5f);
    EXPECT_EQ(Step(), 7) << "WASD";
    Input::InjectControllerStick(Vec2(0, 1));
    Run(2);
    Input::InjectControllerStick(Vec2(0));
    ASSERT_EQ(Step(), 10) << "the left stick";
    Input::InjectKey(KeyCode::Alpha2, true);
    Run(0.3f);
    Input::InjectKey(KeyCode::Alpha2, false);
    EXPECT_EQ(Step(), 12) << "2 picks automatic aiming";

    GuideCore::SetOpeGuideInfo(9, nullptr);
    Run(0.2f);
    Input::InjectKey(KeyCode::Space, true);
    Run(0.8f);
    Input::InjectKey(KeyCode::Space, false);
    EXPECT_EQ(Step(), 13) << "Space fires";
    // Space has already moved the tutorial on to 13, so step 9 is set again to give the trigger
    // the same starting point.
    GuideCore::SetOpeGuideInfo(9, nullptr);
    Run(0.2f);
    Input::InjectControllerTrigger(true, 1);
    Run(0.8f);
    Input::InjectControllerTrigger(true, 0);
    EXPECT_EQ(Step(), 13) << "the right trigger fires";

    GuideCore::SetOpeGuideInfo(10, nullptr);
    Run(0.3f);
    Input::InjectKey(engine::KeyCode::PadLeftShoulder, true);
    Run(0.3f);
    Input::InjectKey(engine::KeyCode::PadLeftShoulder, false);
    EXPECT_EQ(Step(), 11) << "LB picks manual aiming";
    GuideCore::SetOpeGuideInfo(8, nullptr);
    Run(0.2f);
    Input::InjectControllerRightStick(Vec2(1, 0));
    Run(0.8f);
    Input::InjectControllerRightStick(Vec2(0));
    EXPECT_EQ(Step(), 13) << "the right stick aims";
}

// The tip follows the device used last, while step 6 stays up. Shift and the Y button are not
// movement inputs, so they change the device without completing the step. A few frames run after
// each input before the text is read.
TEST_F(GuideChainTest, TextsNameTheControlInHand) {
    using engine::Input;
    GuideCore::SetOpeGuideInfo(6, nullptr);
    Run(0.2f);
    auto tip = [] { return Guide()->m_TxtTip.Get()->text(); };
    Input::InjectTouch(40, engine::TouchPhase::Began, Vec2(10, 700));
    Run(0.05f);
    EXPECT_EQ(tip(), LocalizeCore::Get(1632));
    Input::InjectTouch(40, engine::TouchPhase::Ended, Vec2(10, 700));
    Input::InjectKey(engine::KeyCode::LeftShift, true);
    Run(0.05f);
    EXPECT_EQ(tip(), LocalizeCore::Get(2532));
    Input::InjectKey(engine::KeyCode::LeftShift, false);
    Input::InjectKey(engine::KeyCode::PadY, true);
    Run(0.05f);
    EXPECT_EQ(tip(), LocalizeCore::Get(2632));
}

TEST(GuideText, PicksTheVersionOfTheDeviceWhereOneExists) {
    // This test has no fixture, so it loads the shipped tables itself. It clears them first, in
    // case an earlier test left rows behind, and again at the end.
    Table::Clear();
    engine::Paths::SetContentDir(LS_CONTENT_DIR);
    ASSERT_TRUE(Table::Init());
    using engine::InputDevice;
    struct Case {
        int32_t id;
        InputDevice device;
        int32_t shown;
    } cases[] = {
        {1606, InputDevice::Touch, 1606},          {1606, InputDevice::KeyboardMouse, 2506},
        {1606, InputDevice::Controller, 2606},     {1601, InputDevice::KeyboardMouse, 1601},  // no key words in it
        {361, InputDevice::KeyboardMouse, 2599},   {361, InputDevice::Controller, 2699},
        {352, InputDevice::KeyboardMouse, 352},
    };
    for (const Case& c : cases) EXPECT_EQ(GuideTextId(c.id, c.device), c.shown) << c.id;
    Table::Clear();
}
