// Player input for one frame: touches with ids and phases, the mouse (also
// standing in for one touch on the desktop), keys, typed text, the first game
// controller's left stick, and the app pause/resume notification. Owns the
// per-frame input state; fed SDL events by the platform, or injected by
// scripts and tests. Screen space is pixels with the origin bottom-left.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};       // pixels, origin bottom-left
    Vec2 deltaPosition{0, 0};  // movement since last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// What the player last used, so prompts can name the control in hand.
enum class InputDevice { Touch, KeyboardMouse, Controller };

class Input {
public:
    // The finger id the left mouse button drives while mouse emulation is on.
    static constexpr int kMouseFingerId = 0;

    // --- frame -----------------------------------------------------------
    // Call once at the start of each frame, before feeding that frame's
    // events: ends last frame's finished touches and clears one-frame flags.
    static void BeginFrame();
    static void HandleEvent(const SDL_Event& event);
    // Drawable size in pixels and window size in SDL's units (they differ on
    // high-DPI screens); touches and the mouse are mapped into pixels.
    static void SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth = 0, int windowHeight = 0);
    static Vec2 screenSize();
    // Forgets everything, handlers included (tests start clean).
    static void Reset();

    // --- touches ---------------------------------------------------------
    // Current touches in the order they began.
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const Touch* FindTouch(int fingerId);

    // --- mouse -----------------------------------------------------------
    static Vec2 mousePosition();
    static bool mousePresent();  // the mouse has moved or clicked in the window
    static bool GetMouseButton(MouseButton b);
    static bool GetMouseButtonDown(MouseButton b);
    static bool GetMouseButtonUp(MouseButton b);
    static Vec2 mouseScrollDelta();  // wheel steps this frame; +y scrolls up
    static void SetMouseEmulatesTouch(bool on);

    // --- keys ------------------------------------------------------------
    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    // Went down this frame or auto-repeated (text editing keys).
    static bool GetKeyRepeat(KeyCode key);
    static bool anyKeyDown();

    // --- text ------------------------------------------------------------
    static const std::string& inputString();        // UTF-8 typed this frame
    static const std::string& compositionString();  // IME text not yet committed
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();

    // --- controller --------------------------------------------------------
    // Left stick, each axis -1..1 with +y up, a small dead zone removed.
    static Vec2 controllerStick();
    static bool controllerConnected();
    static Vec2 controllerRightStick();
    // Triggers 0..1, a small dead zone removed.
    static float controllerTrigger(bool right);

    // --- device ----------------------------------------------------------
    // The device of the last touch, key, click, stick or button; until the
    // first one, the keyboard and mouse on the desktop and touch on phones.
    static InputDevice lastDevice();

    // --- app pause -------------------------------------------------------
    // Called with true when the window loses focus or the app goes to the
    // background, false when it comes back; only on a change.
    using PauseHandler = std::function<void(bool paused)>;
    static int AddPauseHandler(PauseHandler handler);
    static void RemovePauseHandler(int id);
    static bool appPaused();

    // --- injection (scripts, tests; no SDL needed) ----------------------------
    static void InjectTouch(int fingerId, TouchPhase phase, Vec2 position);
    static void InjectKey(KeyCode key, bool down);
    static void InjectText(const std::string& utf8);
    static void InjectMouseMove(Vec2 position);
    static void InjectMouseButton(MouseButton b, bool down, Vec2 position);
    static void InjectScroll(Vec2 delta);
    static void InjectControllerStick(Vec2 axes);
    static void InjectControllerRightStick(Vec2 axes);
    static void InjectControllerTrigger(bool right, float value);
    static void InjectAppPause(bool paused);
    // A program that plays (an autoplayer, a replay) feeds its touches and
    // keys from here: called at the end of every BeginFrame, so everything
    // that reads input this frame sees them, a touch's Began included.
    // One feeder; an empty function removes it.
    using FrameFeeder = std::function<void()>;
    static void SetFrameFeeder(FrameFeeder feeder);

    // SDL key symbol to our code; KeyCode::None for keys we do not name.
    static KeyCode FromSdlKey(int sdlKeycode);
};

}  // namespace engine
