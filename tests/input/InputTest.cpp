/*
 * Checks how Input turns SDL events and injected calls into touch, mouse, key, text, wheel and
 * controller state. Input is used through static calls, so its state outlives a single test; the
 * fixture resets it before and after each one. Small helpers build the SDL events. A typical test
 * opens a frame with BeginFrame, feeds events, then reads the state back. The next BeginFrame
 * moves phases on and clears what lasts one frame, so the order of these calls decides what a test
 * sees. The controller and last-device tests need no frames.
 */
#include "engine/input/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // The sides differ, so a test that mixed up width and height would get a wrong position
        // instead of passing by luck.
        Input::SetScreenSize(1000, 500);
    }
    void TearDown() override { Input::Reset(); }

    // SDL gives finger positions as fractions of the window with y growing downwards, so x and y
    // here run from 0 to 1, unlike the pixel values Mouse takes. The touchId must differ from
    // SDL_MOUSE_TOUCHID, or Input would drop the event as a copy of the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the position has to go into the member that matches the type:
        // motion for a move, button for a press or release.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Only the keycode is filled in, not the scancode. Set repeat for the extra key-down events
    // that SDL sends while a key is held.
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
};

TEST_F(InputTest, TouchPhasesAdvanceAcrossFrames) {
    Input::BeginFrame();
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 11, 0.25f, 0.25f));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // x is 0.25 * 1000 = 250; y is (1 - 0.25) * 500 = 375.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(250, 375)) << "y flipped to bottom-left origin";

    Input::BeginFrame();
    // No event arrived in this frame, so BeginFrame alone turns Began into Stationary.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::BeginFrame();
    Input::HandleEvent(Finger(SDL_FINGERMOTION, 11, 0.5f, 0.25f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta covers this frame's movement: 0.5 * 1000 - 250 = 250 across, and nothing
    // vertically.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(250, 0));

    Input::BeginFrame();
    Input::HandleEvent(Finger(SDL_FINGERUP, 11, 0.5f, 0.25f));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // An ended touch can be read for the rest of its frame and is removed by the next BeginFrame.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A lift in the same frame as the press is held back: the touch stays Began until BeginFrame,
// shows Ended for one frame, then goes. Without the delay, code that polls once a frame would miss
// the press.
TEST_F(InputTest, TapWithinOneFrameIsSeenBeganThenEnded) {
    Input::BeginFrame();
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f));
    Input::HandleEvent(Finger(SDL_FINGERUP, 3, 0.1f, 0.1f));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersKeepSeparateIdsAndFreedIdsAreReused) {
    Input::BeginFrame();
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 900, 0.1f, 0.5f));
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 901, 0.9f, 0.5f));
    ASSERT_EQ(Input::touchCount(), 2);
    // SDL's finger ids (900, 901) are not compared with Input's own. The test remembers the ids
    // Input handed out and looks touches up by those, since an index can shift when another touch
    // is removed.
    const int left = Input::GetTouch(0).fingerId, right = Input::GetTouch(1).fingerId;
    EXPECT_NE(left, right);

    Input::BeginFrame();
    Input::HandleEvent(Finger(SDL_FINGERMOTION, 901, 0.8f, 0.5f));
    EXPECT_EQ(Input::FindTouch(left)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::FindTouch(right)->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::FindTouch(right)->position.x, 800);

    Input::HandleEvent(Finger(SDL_FINGERUP, 900, 0.1f, 0.5f));
    // The lifted finger was not new in this frame, so one BeginFrame is enough to remove it; the
    // second shows that the remaining touch is stable.
    Input::BeginFrame();
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, right) << "the other finger keeps its id";
    // SDL finger 902 is new, yet it takes the id that finger 900 had, because right is still in
    // use.
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 902, 0.2f, 0.5f));
    EXPECT_NE(Input::FindTouch(left), nullptr) << "the freed id comes back";
    EXPECT_EQ(Input::FindTouch(left)->phase, TouchPhase::Began);
}

TEST_F(InputTest, MouseActsAsOneTouch) {
    Input::BeginFrame();
    // A move with no button held updates mousePosition but makes no touch. The y is flipped here
    // too: 500 - 100 = 400.
    Input::HandleEvent(Mouse(SDL_MOUSEMOTION, 100, 100));
    EXPECT_EQ(Input::touchCount(), 0) << "hovering is not touching";
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 400));

    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));

    Input::BeginFrame();
    Input::HandleEvent(Mouse(SDL_MOUSEMOTION, 150, 100));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Left));
    // GetMouseButtonDown is true in the frame of the press alone, while GetMouseButton stays true
    // as long as the button is held.
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Left));

    Input::BeginFrame();
    Input::HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 150, 100));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(150, 400));
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
}

// SDL can report one action twice, as a mouse event made from a touch or a touch made from the
// mouse. Each copy carries a special id, and Input drops both kinds so that one press does not
// count as two touches.
TEST_F(InputTest, MouseEventsSynthesisedFromTouchAreIgnored) {
    Input::BeginFrame();
    SDL_Event e = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    e.button.which = SDL_TOUCH_MOUSEID;
    Input::HandleEvent(e);
    SDL_Event f = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    f.tfinger.touchId = SDL_MOUSE_TOUCHID;
    Input::HandleEvent(f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, HighDpiMouseMapsToPixels) {
    // The first pair is the size in pixels and the second the window size that mouse events use.
    // The scale is 2, so x is 250 * 2 = 500 and y is 1000 - 100 * 2 = 800.
    Input::SetScreenSize(2000, 1000, 1000, 500);
    Input::BeginFrame();
    Input::HandleEvent(Mouse(SDL_MOUSEMOTION, 250, 100));
    EXPECT_EQ(Input::mousePosition(), Vec2(500, 800));
}

TEST_F(InputTest, KeyDownHeldUp) {
    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_z));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_TRUE(Input::GetKey(KeyCode::Z));
    EXPECT_TRUE(Input::anyKeyDown());
    // The code equals the character code of lowercase z, so changing the enum's numbering would
    // fail here.
    EXPECT_EQ(static_cast<int>(KeyCode::Z), 122);

    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_z, true));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Z)) << "auto-repeat is not a new press";
    EXPECT_TRUE(Input::GetKeyRepeat(KeyCode::Z));
    EXPECT_TRUE(Input::GetKey(KeyCode::Z));
    EXPECT_FALSE(Input::anyKeyDown());

    Input::BeginFrame();
    Input::HandleEvent(Key(SDL_KEYUP, SDLK_z));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Z));
    EXPECT_FALSE(Input::GetKey(KeyCode::Z));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Z));
}

// Unlike a touch, a key does not hold its release back to the next frame: down and up are both
// reported in the same frame, and GetKey already reads false.
TEST_F(InputTest, QuickPressWithinOneFrameStillCounts) {
    Input::BeginFrame();
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, false);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(InputTest, SdlKeysMapToOurNumbers) {
    // The plain character and control keys keep SDL's own value, while arrows, function keys,
    // modifiers and the keypad need a translation. A key with no counterpart, such as volume up,
    // gives 0.
    const std::pair<SDL_Keycode, int> cases[] = {
        {SDLK_a, 97}, {SDLK_x, 120}, {SDLK_c, 99}, {SDLK_1, 49}, {SDLK_SPACE, 32},
        {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13}, {SDLK_BACKSPACE, 8}, {SDLK_UP, 273},
        {SDLK_LEFT, 276}, {SDLK_F1, 282}, {SDLK_LSHIFT, 304}, {SDLK_KP_5, 261}, {SDLK_KP_0, 256},
        {SDLK_VOLUMEUP, 0},
    };
    for (const auto& [sym, code] : cases) EXPECT_EQ(static_cast<int>(Input::FromSdlKey(sym)), code) << sym;
}

TEST_F(InputTest, TextInputCollectsUtf8ForOneFrame) {
    Input::BeginFrame();
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "开始");
    Input::HandleEvent(e);
    // Two text events in one frame are appended in order of arrival, not overwritten.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "a");
    Input::HandleEvent(e);
    EXPECT_EQ(Input::inputString(), "开始a");
    Input::BeginFrame();
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, FocusLossOrHidingPausesOnceAndReleasesEverything) {
    // A window losing focus, and a minimised window or hidden browser tab.
    const std::pair<Uint8, Uint8> cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
    };
    for (const auto& [away, back] : cases) {
        SCOPED_TRACE(int(away));
        std::vector<bool> seen;
        // The handler holds a reference to seen, which dies at the end of the loop pass, so it has
        // to be removed before then.
        const int id = Input::AddPauseHandler([&](bool p) { seen.push_back(p); });
        Input::BeginFrame();
        Input::InjectTouch(5, TouchPhase::Began, {10, 10});
        Input::InjectKey(KeyCode::W, true);
        // Moves past the frame of the press, so the touch and the key are plainly held when the
        // window goes away.
        Input::BeginFrame();

        Input::HandleEvent(Window(away));
        // The repeated event must not call the handler again, so seen holds a single true.
        Input::HandleEvent(Window(away));
        EXPECT_EQ(seen, std::vector<bool>{true});
        EXPECT_TRUE(Input::appPaused());
        EXPECT_EQ(Input::FindTouch(5)->phase, TouchPhase::Cancelled);
        EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "a key released in another window must not stick";
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));

        Input::HandleEvent(Window(back));
        EXPECT_EQ(seen, (std::vector<bool>{true, false}));
        EXPECT_FALSE(Input::appPaused());
        Input::RemovePauseHandler(id);
        // The removed handler must stay silent, so seen keeps its two entries. The unpause that
        // follows matters as well: the next pass has to start unpaused, or its first event would
        // not count as a change.
        Input::InjectAppPause(true);
        EXPECT_EQ(seen.size(), 2u);
        Input::InjectAppPause(false);
        Input::BeginFrame();
    }
}

// The injected finger id is used as it is, with no mapping as for SDL fingers, and the position is
// already in pixels.
TEST_F(InputTest, InjectedTouchesFollowTheSameRules) {
    Input::BeginFrame();
    Input::InjectTouch(2, TouchPhase::Moved, {1, 1});
    EXPECT_EQ(Input::touchCount(), 0) << "moving a finger that never went down does nothing";
    Input::InjectTouch(2, TouchPhase::Began, {1, 1});
    Input::BeginFrame();
    Input::InjectTouch(2, TouchPhase::Stationary, {1, 1});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(2, TouchPhase::Cancelled, {1, 1});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Cancelled);
}

TEST_F(InputTest, ControllerStickHasDeadZoneAndUnitRange) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = -1;  // no controller open: ignored
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = 32767;
    Input::HandleEvent(e);
    EXPECT_EQ(Input::controllerStick(), Vec2(0));

    Input::InjectControllerStick({0.1f, 0.0f});
    EXPECT_EQ(Input::controllerStick(), Vec2(0));
    Input::InjectControllerStick({0.0f, 1.0f});
    EXPECT_NEAR(Input::controllerStick().y, 1.0f, 1e-5f);
    // 0.6 comes out below 0.6 although full tilt still gives 1, so values past the dead zone are
    // rescaled from its edge instead of being passed through.
    Input::InjectControllerStick({0.6f, 0.0f});
    const float x = Input::controllerStick().x;
    EXPECT_GT(x, 0.4f);
    EXPECT_LT(x, 0.6f);
}

TEST_F(InputTest, WheelScrollLastsOneFrame) {
    Input::BeginFrame();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Input::HandleEvent(e);
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 2));
    Input::BeginFrame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0));
}

}  // namespace

// The tests from here on stand outside the unnamed namespace but can still use InputTest, whose
// name is visible in the rest of the file.
TEST_F(InputTest, ControllerTriggersAndRightStickHaveDeadZones) {
    Input::InjectControllerTrigger(true, 0.1f);
    EXPECT_EQ(Input::controllerTrigger(true), 0);
    Input::InjectControllerTrigger(true, 1);
    EXPECT_NEAR(Input::controllerTrigger(true), 1, 1e-5f);
    // The flag selects the trigger, so filling one must leave the other at 0.
    EXPECT_EQ(Input::controllerTrigger(false), 0);
    Input::InjectControllerRightStick({0, -1});
    EXPECT_NEAR(Input::controllerRightStick().y, -1, 1e-5f);
    EXPECT_EQ(Input::controllerStick(), Vec2(0)) << "the right stick moved the left";
}

TEST_F(InputTest, LastDeviceFollowsWhatThePlayerTouched) {
    using engine::InputDevice;
    Input::InjectTouch(3, TouchPhase::Began, {5, 5});
    EXPECT_EQ(Input::lastDevice(), InputDevice::Touch);
    Input::InjectKey(KeyCode::W, true);
    EXPECT_EQ(Input::lastDevice(), InputDevice::KeyboardMouse);
    Input::InjectControllerStick({0.1f, 0});  // inside the dead zone: a resting thumb
    EXPECT_EQ(Input::lastDevice(), InputDevice::KeyboardMouse);
    // Pad buttons go through the same InjectKey as the keyboard, so the device has to be told from
    // the key code.
    Input::InjectKey(KeyCode::PadB, true);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Controller);
    Input::InjectMouseButton(engine::MouseButton::Left, true, {1, 1});
    EXPECT_EQ(Input::lastDevice(), InputDevice::KeyboardMouse) << "a click is the mouse, though it taps like a finger";
}
