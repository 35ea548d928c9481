/*
 * Feeds injected touches, keys and controller input to the controls and checks the axes, trigger
 * state and hero movement that result. The panel tests inject a touch, call UpdateJoy and read the
 * static values it leaves; Input::BeginFrame separates one frame's touch phases from the next. The
 * later tests spawn a hero and run whole frames, so the same input also reaches the walk, the
 * camera, the facing and the weapon.
 */
#include "HeroFixture.h"

#include <cmath>

#include "game/framework/GMsg.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

namespace {

// At 1280 x 720 the panel is one unit a pixel: the stick sits at (350, 300)
// with a knob travel of 80, the aim stick at (1030, 250).
constexpr Vec2 kStick{350, 300};
// Sums and offsets below are added to these centres, so a touch at kStick + (40, 0) is a drag of
// 40 to the right.
constexpr Vec2 kAim{1030, 250};

// Adds bound touch panel elements to the hero fixture. The panel is a single shared instance that
// HeroTest clears before and after each test, so BindElement has to run again every time.
class Controls : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        panel().BindElement();
    }
    TouchPanel& panel() { return TouchPanel::Instance(); }
    float Length(float x, float y) { return std::sqrt(x * x + y * y); }
};

TEST_F(Controls, TwoFingersKeepTheStickAndTheFirePadApart) {
    Input::InjectTouch(1, TouchPhase::Began, kStick + Vec2(40, 0));
    Input::InjectTouch(2, TouchPhase::Began, kAim);
    Input::InjectTouch(3, TouchPhase::Began, kStick + Vec2(-40, 0));  // a second finger on the stick
    panel().UpdateJoy();
    EXPECT_EQ(panel().leftFingerID, 1);
    EXPECT_EQ(panel().rightFingerID, 2);
    // A drag of 40 over a travel of 80 gives 0.5. The third finger, 40 to the left, has no say
    // while the first one holds the stick.
    EXPECT_FLOAT_EQ(TouchPanel::hdir, 0.5f);
    EXPECT_TRUE(PlayerCtrl::OnFire);
    EXPECT_TRUE(PlayerCtrl::FingerDown);

    // Lifting the stick finger: the waiting one does not take over this frame's
    // assignment order, it is simply the next on the zone.
    Input::BeginFrame();
    Input::InjectTouch(1, TouchPhase::Ended, kStick + Vec2(40, 0));
    panel().UpdateJoy();
    EXPECT_EQ(panel().leftFingerID, 3);
    EXPECT_FLOAT_EQ(TouchPanel::hdir, -0.5f);
    EXPECT_TRUE(PlayerCtrl::OnFire);
}

TEST_F(Controls, AFingerSlidingOffTheStickZoneReleasesIt) {
    Input::InjectTouch(1, TouchPhase::Began, kStick + Vec2(0, 80));
    panel().UpdateJoy();
    EXPECT_FLOAT_EQ(TouchPanel::vdir, 1);
    Input::BeginFrame();
    // Only the position changes here: the finger is still down, but outside the zone it counts as
    // released, and knob and axes return to zero.
    Input::InjectTouch(1, TouchPhase::Moved, Vec2(350, 700));  // up into the HUD strip
    panel().UpdateJoy();
    EXPECT_EQ(TouchPanel::hdir, 0);
    EXPECT_EQ(TouchPanel::vdir, 0);
    EXPECT_EQ(panel().targetPos_Movebtn, Vec2(0));
    EXPECT_EQ(panel().move_dir_scale, Vec3(0));
}

// The expected axis length is the drag divided by 80 and capped at 1, and the knob is the drag
// itself, held within 80 units of the centre.
struct StickCase {
    Vec2 offset;
    float length;
    Vec2 knob;
};
class StickTravel : public Controls, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTravel, AxesGrowWithTheDragUpToTheRimWithoutDeadZone) {
    Input::InjectTouch(1, TouchPhase::Began, kStick + GetParam().offset);
    panel().UpdateJoy();
    EXPECT_NEAR(Length(TouchPanel::hdir, TouchPanel::vdir), GetParam().length, 1e-5);
    EXPECT_NEAR(panel().targetPos_Movebtn.x, GetParam().knob.x, 1e-4);
    EXPECT_NEAR(panel().targetPos_Movebtn.y, GetParam().knob.y, 1e-4);
}

// The small drag (3, 4) has length 5 and gives 5 / 80 = 0.0625, which shows that even a slight
// move is passed on.
INSTANTIATE_TEST_SUITE_P(Cases, StickTravel,
                         ::testing::Values(StickCase{{160, 0}, 1, {80, 0}},   // twice the travel: on the rim
                                           StickCase{{0, -40}, 0.5f, {0, -40}},
                                           StickCase{{3, 4}, 5.0f / 80, {3, 4}}));

struct AimCase {
    float dx;
    float rhdir;
};
class AimDrag : public Controls, public ::testing::WithParamInterface<AimCase> {};

// Manual aim has to be entered first, as the fixture starts in auto aim. Pressing the pad fires as
// well as aims.
TEST_P(AimDrag, ManualAimFollowsTheDragFromTheAimCentre) {
    panel().EnterManualFireMode();
    Input::InjectTouch(2, TouchPhase::Began, kAim + Vec2(GetParam().dx, 0));
    panel().UpdateJoy();
    EXPECT_NEAR(TouchPanel::rhdir, GetParam().rhdir, 1e-5);
    EXPECT_NEAR(TouchPanel::rvdir, 0, 1e-5);
    EXPECT_TRUE(PlayerCtrl::OnFire);
}

// The aim axis fills much sooner than the move stick: 5 units give 5 / 80, but 20 units already
// give 1 instead of 20 / 80 = 0.25. A drag of -300 stays at -1.
INSTANTIATE_TEST_SUITE_P(Cases, AimDrag,
                         ::testing::Values(AimCase{5, 5.0f / 80}, AimCase{20, 1}, AimCase{-300, -1}));

TEST_F(Controls, ReleasingTheFirePadStopsFiringAndAimingInTheSameFrame) {
    panel().EnterManualFireMode();
    Input::InjectTouch(2, TouchPhase::Began, kAim + Vec2(0, 30));
    panel().UpdateJoy();
    ASSERT_TRUE(PlayerCtrl::OnFire);
    Input::BeginFrame();
    Input::InjectTouch(2, TouchPhase::Ended, kAim + Vec2(0, 30));
    // A single update after the lift must clear both the trigger and the aim axes, with no extra
    // frame of fire.
    panel().UpdateJoy();
    EXPECT_FALSE(PlayerCtrl::OnFire);
    EXPECT_FALSE(PlayerCtrl::FingerDown);
    EXPECT_EQ(TouchPanel::rhdir, 0);
    EXPECT_EQ(TouchPanel::rvdir, 0);
}

TEST_F(Controls, DuringTheTutorialOnlyItsMovementStepsLetTheStickMove) {
    int32_t step = 3;
    CombatHooks::GuideRunning = [] { return true; };
    // The hook reads step by reference, so changing the local variable below moves the tutorial on
    // without installing a new hook.
    CombatHooks::GuideStepId = [&step] { return step; };
    // The listener is a plain function pointer and cannot capture, so the counter is static. It is
    // set to 0 separately because a static keeps its value when the test is repeated in one
    // process.
    static int advanced;
    advanced = 0;
    Msger::AddListener(GMsg::EnterNextOperationGuide, +[] { ++advanced; });
    Input::InjectTouch(1, TouchPhase::Began, kStick + Vec2(80, 0));
    panel().UpdateJoy();
    EXPECT_EQ(TouchPanel::hdir, 0);
    EXPECT_EQ(advanced, 0);
    step = GuideSteps::moveJoyStickGuide_1;
    // The finger has not moved since the blocked update; the changed step alone lets the full drag
    // of 80 through and sends the advance message once.
    panel().UpdateJoy();
    EXPECT_FLOAT_EQ(TouchPanel::hdir, 1);
    EXPECT_EQ(advanced, 1);
}

TEST_F(Controls, TheAimingModeSwitchesOutsideTheTutorialOnly) {
    panel().AlternateFire();
    EXPECT_EQ(FireCore::FireMode, FireMode::ManualAim);
    EXPECT_FALSE(panel().autoPadShown);
    CombatHooks::GuideRunning = [] { return true; };
    // During the tutorial this call changes nothing, so the next one outside it goes from manual
    // back to auto aim.
    panel().AlternateFire();
    EXPECT_EQ(FireCore::FireMode, FireMode::ManualAim);
    CombatHooks::GuideRunning = nullptr;
    panel().AlternateFire();
    EXPECT_EQ(FireCore::FireMode, FireMode::AutoAim);
    EXPECT_TRUE(panel().autoPadShown);
}

TEST_F(Controls, SpaceHoldsTheTriggerWhenNoFingerIsOnThePad) {
    Input::InjectKey(KeyCode::Space, true);
    panel().UpdateJoy();
    EXPECT_TRUE(PlayerCtrl::OnFire);
    Input::InjectKey(KeyCode::Space, false);
    panel().UpdateJoy();
    EXPECT_FALSE(PlayerCtrl::OnFire);
}

// The axes are the sum of the held directions scaled to length 1: S with D gives (0.707, -0.707),
// and A with D cancels to zero.
struct KeyCase {
    std::vector<KeyCode> keys;
    Vec2 axes;
};
class KeyMovement : public Controls, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyMovement, KeysMoveAlongTheWorldAxesAtMostAtFullStick) {
    for (KeyCode k : GetParam().keys) Input::InjectKey(k, true);
    EXPECT_NEAR(JoystickCore::GetAxisHorizontal(), GetParam().axes.x, 1e-5);
    EXPECT_NEAR(JoystickCore::GetAxisVertical(), GetParam().axes.y, 1e-5);
}

const float kDiag = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(Cases, KeyMovement,
                         ::testing::Values(KeyCase{{KeyCode::W}, {0, 1}}, KeyCase{{KeyCode::LeftArrow}, {-1, 0}},
                                           KeyCase{{KeyCode::S, KeyCode::D}, {kDiag, -kDiag}},
                                           KeyCase{{KeyCode::A, KeyCode::D}, {0, 0}},
                                           KeyCase{{KeyCode::UpArrow, KeyCode::RightArrow}, {kDiag, kDiag}}));

TEST_F(Controls, TheTouchStickWinsOverKeysAndKeysOverTheControllerStick) {
    Input::InjectControllerStick(Vec2(0.3f, -0.4f));
    // The processed value is read back because the dead zone alters the injected (0.3, -0.4), and
    // the axes must match what the input layer reports.
    const Vec2 stick = Input::controllerStick();  // past the dead zone
    ASSERT_GT(stick.x, 0);
    EXPECT_FLOAT_EQ(JoystickCore::GetAxisHorizontal(), stick.x);
    EXPECT_FLOAT_EQ(JoystickCore::GetAxisVertical(), stick.y);
    Input::InjectKey(KeyCode::A, true);
    EXPECT_EQ(JoystickCore::GetAxisHorizontal(), -1);
    EXPECT_EQ(JoystickCore::GetAxisVertical(), 0);
    // The A key stays down, yet the horizontal axis drops to 0: the touch stick replaces the keys
    // rather than adding to them. Its drag of 40 gives 0.5.
    Input::InjectTouch(1, TouchPhase::Began, kStick + Vec2(0, 40));
    panel().UpdateJoy();
    EXPECT_EQ(JoystickCore::GetAxisHorizontal(), 0);
    EXPECT_FLOAT_EQ(JoystickCore::GetAxisVertical(), 0.5f);
}



}  // namespace

namespace {

TEST_F(Controls, SkillKeysFireOnlySkillsWithACharge) {
    // Skill 1 has no charge, so its key press leaves no entry among the recorded firings.
    int32_t charges[3] = {1, 0, 2};
    CombatHooks::SkillCount = [&charges](int32_t i) { return charges[i]; };
    JoystickCore::BindKeyDown(int32_t(KeyCode::Z), [] { TouchPanel::PressSkill(0); });
    JoystickCore::BindKeyDown(int32_t(KeyCode::X), [] { TouchPanel::PressSkill(1); });
    JoystickCore::BindKeyDown(int32_t(KeyCode::C), [] { TouchPanel::PressSkill(2); });
    for (KeyCode k : {KeyCode::Z, KeyCode::X, KeyCode::C}) Input::InjectKey(k, true);
    JoystickCore::Update();
    EXPECT_EQ(skills, (std::vector<int32_t>{2, 0}));  // scanned by key code: 'c' before 'z'
}

TEST_F(Controls, TheHeroWalksWithTheKeysAtHisMoveSpeed) {
    StartRun();
    Input::InjectKey(KeyCode::D, true);
    Seconds(1);
    // The move_speed row gives 5 units a second. The tolerance of 0.1 leaves room for about one
    // frame of travel, 5 / 60 = 0.083.
    EXPECT_NEAR(hero->transform().position().x, 5, 0.1);
    EXPECT_NEAR(hero->transform().position().z, 0, 1e-4);
    EXPECT_EQ(hero->m_AniRun, 1);
    Input::InjectKey(KeyCode::D, false);
    Frame();
    EXPECT_EQ(hero->m_AniRun, 0);
}

TEST_F(Controls, TheRunCameraStartsAboveAndBehindAndFollowsTheHero) {
    StartRun();
    EXPECT_EQ(camera->transform().localPosition(), Vec3(0, 8, -8.6f));
    Input::InjectKey(KeyCode::W, true);
    Seconds(2);
    Input::InjectKey(KeyCode::W, false);
    // The camera trails a walking hero, so it gets three seconds of standing still to close the
    // gap before the offset is compared.
    Seconds(3);
    const Vec3 offset = camera->transform().localPosition() - hero->transform().localPosition();
    EXPECT_NEAR(offset.x, 0, 1e-3);
    EXPECT_NEAR(offset.y, 8, 1e-3);
    EXPECT_NEAR(offset.z, -8.6f, 0.01);
}

// The covered share is dt times speed, at most 1. With 0.1 * 5 = 0.5 the camera goes half of the
// 10 units; with 1 * 5 it lands on the target instead of overshooting.
TEST_F(Controls, TheCameraCoversItsSpeedTimesTheFrameOfTheGap) {
    const Vec3 next = playcontarl::FollowStep(Vec3(0), Vec3(10, 0, 0), 0.1f, 5);
    EXPECT_NEAR(next.x, 5, 1e-5);
    EXPECT_EQ(playcontarl::FollowStep(Vec3(0), Vec3(10, 0, 0), 1, 5), Vec3(10, 0, 0));
}

struct FaceCase {
    float dx, dy, yaw;
};
class Facing : public Controls, public ::testing::WithParamInterface<FaceCase> {};

// The yaw is the stick's angle from straight up, clockwise, plus 30 degrees. Right is 90 + 30 =
// 120, and left is -90 + 30 = -60, read back as 300. The stick's y becomes z in playdir.
TEST_P(Facing, TheStickTurnsTheHeroAtOnceWithTheModelOffset) {
    StartRun();
    hero->Rote(Vec3(GetParam().dx, GetParam().dy, 0), Vec3(0));
    EXPECT_NEAR(hero->transform().localEulerAngles().y, GetParam().yaw, 1e-3);
    EXPECT_EQ(PlayerCtrl::playdir.x, GetParam().dx);
    EXPECT_EQ(PlayerCtrl::playdir.z, GetParam().dy);
}

INSTANTIATE_TEST_SUITE_P(Cases, Facing,
                         ::testing::Values(FaceCase{0, -1, 210}, FaceCase{1, 0, 120}, FaceCase{-1, 0, 300},
                                           FaceCase{1, 1, 75}, FaceCase{1, -1, 165}, FaceCase{0, 1, 30}));

TEST_F(Controls, HoldingTheFirePadPullsTheTriggerWhenTheWeaponIsReady) {
    StartRun();
    Input::InjectTouch(2, TouchPhase::Began, kAim);
    panel().Show();
    Frame();
    // From here no test code calls UpdateJoy; running a frame is enough to turn the held pad into
    // a shot. Three held frames with the weapon ready in two of them make exactly two shots.
    EXPECT_EQ(weapon->fires, 1);
    weapon->ready = false;  // the weapon's own interval or an empty magazine
    Frame();
    EXPECT_EQ(weapon->fires, 1);
    weapon->ready = true;
    Frame();
    EXPECT_EQ(weapon->fires, 2);
    Input::InjectTouch(2, TouchPhase::Ended, kAim);
    Frame();
    Frame();
    EXPECT_EQ(weapon->fires, 2);
    EXPECT_GT(weapon->ceases, 0);
    panel().Close();
}

TEST_F(Controls, AutoAimTurnsTowardTheTargetWithoutTouchingTheShotDirection) {
    StartRun();
    Vec3 target(10, 0, 0);
    CombatHooks::AutoAimTarget = [&target](Vec3& p) {
        p = target;
        return true;
    };
    PlayerCtrl::playdir = Vec3(0, 0, 1);
    Seconds(2);
    // A target along +x lies at 90 degrees, and auto aim adds an offset of 28, not the 30 used for
    // the stick. The turn is gradual, hence the two seconds.
    EXPECT_NEAR(hero->transform().eulerAngles().y, 90 + 28, 0.5);
    EXPECT_EQ(PlayerCtrl::playdir, Vec3(0, 0, 1));
}

}  // namespace
