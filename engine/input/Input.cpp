/*
 * Gathers player input into one shared State that the rest of the program polls during a frame.
 * SDL events and the Inject calls meet in the same Apply helpers, which record held state,
 * one-frame flags and touch phases, and note the device last used. BeginFrame has to run before a
 * frame's events: it retires finished touches, clears the one-frame flags, rereads the pad axes
 * and then lets the feeder add its input. Positions are stored in pixels with y up, so each source
 * converts before it calls a helper. Stick and trigger values are kept raw, and the dead zone is
 * taken off when they are read.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Used for both sticks and triggers, as a fraction of full travel.
constexpr float kStickDeadZone = 0.15f;

// One entry in the touch list the game sees. Two slots may carry the same finger id for a while:
// one that has ended or is about to, and a newer live one.
struct Slot {
    Touch touch;
    bool pendingEnd = false;  // began and ended within one frame
    // The phase BeginFrame gives the touch on the next frame when pendingEnd is set, so a cancel
    // stays a cancel and does not turn into a plain end.
    TouchPhase pendingPhase = TouchPhase::Ended;
};

// Ties an SDL finger to the small id the game sees. The device is part of the key because finger
// ids are unique only within one touch device.
struct FingerMap {
    SDL_TouchID device;
    SDL_FingerID finger;
    int id;
};

// Everything Input remembers between calls. The initial values matter beyond startup, because
// Reset assigns a fresh State over the old one.
struct State {
    std::vector<Slot> slots;
    std::vector<FingerMap> fingers;
    // Drawable size in pixels and window size in SDL's units. The ratio between them converts
    // mouse positions.
    int pixelW = 1280, pixelH = 720, windowW = 1280, windowH = 720;

    Vec2 mouse{0, 0};
    bool mousePresent = false;
    bool emulate = true;
    // Indexed by MouseButton: left 0, right 1, middle 2. Held lasts until release; the other two
    // are cleared by BeginFrame.
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    Vec2 scroll{0, 0};

    // Indexed by KeyCode, controller buttons included. Only held outlives the frame.
    std::array<bool, kKeyCodeCount> held{}, down{}, up{}, repeat{};
    bool anyDown = false;

    std::string text, composition;
    bool textActive = false;

    SDL_GameController* controller = nullptr;
    // SDL's instance id, which button, axis and removal events carry. It is not the device index
    // used to open the pad.
    SDL_JoystickID controllerId = -1;
    Vec2 stickRaw{0, 0}, rightStickRaw{0, 0};
    float triggerRaw[2]{0, 0};
    Sint16 axisRead[SDL_CONTROLLER_AXIS_MAX]{};  // the controller's axes as last read
    // Set by the stick and trigger injectors so that controllerConnected() is true without a real
    // pad. It stays set until Reset.
    bool injectedStick = false;
#if defined(__ANDROID__) || defined(LS_MOBILE)
    InputDevice device = InputDevice::Touch;
#else
    InputDevice device = InputDevice::KeyboardMouse;
#endif

    bool paused = false;
    std::vector<std::pair<int, Input::PauseHandler>> handlers;
    // Ids start at 1 and go up, so a removed handler's id is not given out again before a Reset.
    int nextHandler = 1;
    Input::FrameFeeder feeder;

    // Reserves room up front so that ordinary numbers of touches and typed characters need no
    // allocation mid-frame.
    State() {
        slots.reserve(16);
        fingers.reserve(16);
        text.reserve(64);
    }
};

// The single State, built on first use, so it does not depend on the order in which other static
// objects are set up.
State& S() {
    static State state;
    return state;
}

void Used(InputDevice d) { S().device = d; }

// Works on the stick's length rather than on each axis, so the direction is kept. With raw (0.575,
// 0) the length becomes (0.575 - 0.15) / 0.85 = 0.5, giving (0.5, 0). A corner reading of (1, 1)
// has length 1.41 and is capped to 1, giving about (0.71, 0.71).
Vec2 DeadZoned(Vec2 raw) {
    const float len = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    if (len <= kStickDeadZone) return Vec2(0);
    // Rescale so output starts at 0 just past the dead zone and reaches 1.
    const float scaled = std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
    // Dividing by len is fine here because the early return has already dealt with a length of
    // zero.
    return raw * (scaled / len);
}

// Stores one axis value in -1..1, still in SDL's orientation; the vertical axes are flipped here
// so that up is positive. Triggers are held at 0 or above. Axes not listed leave without touching
// the state.
void ApplyPadAxis(int axis, float v) {
    State& s = S();
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: s.stickRaw.x = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: s.stickRaw.y = -v; break;  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: s.rightStickRaw.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: s.rightStickRaw.y = -v; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: s.triggerRaw[0] = std::max(0.0f, v); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: s.triggerRaw[1] = std::max(0.0f, v); break;
        default: return;
    }
    // Half travel is needed before the pad counts as the device in use, so a slightly drifting
    // stick does not switch the prompts.
    if (std::fabs(v) > 0.5f) Used(InputDevice::Controller);
}

// Finds the touch that can still move or end. A slot with pendingEnd counts as finished although
// its phase still reads Began, so a new press with the same id gets its own slot. The pointer is
// good only until the slot list changes.
Slot* FindLive(int id) {
    for (Slot& s : S().slots) {
        const TouchPhase p = s.touch.phase;
        if (s.touch.fingerId == id && !s.pendingEnd && p != TouchPhase::Ended && p != TouchPhase::Cancelled)
            return &s;
    }
    return nullptr;
}

// Moves one touch through its phases; the mouse, real fingers and injected touches all pass here.
// Anything but Began for an id with no live touch is ignored, so a repeated end does no harm.
void ApplyTouch(int id, TouchPhase phase, Vec2 pos) {
    Slot* s = FindLive(id);
    switch (phase) {
        case TouchPhase::Began:
            if (!s) {
                Slot fresh;
                fresh.touch.fingerId = id;
                fresh.touch.position = pos;
                fresh.touch.phase = TouchPhase::Began;
                S().slots.push_back(fresh);
                return;
            }
            [[fallthrough]];  // a second "began" for a live finger is a move
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!s) return;
            // Movement adds up over the frame: moves of 3 and then 4 pixels report 7. The old
            // position must be read before the next line replaces it.
            s->touch.deltaPosition += pos - s->touch.position;
            s->touch.position = pos;
            // A touch that is still Began keeps that phase when it moves, so the game does not
            // miss the start; the movement shows in deltaPosition.
            if (s->touch.phase == TouchPhase::Stationary && s->touch.deltaPosition != Vec2(0))
                s->touch.phase = TouchPhase::Moved;
            return;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            if (!s) return;
            s->touch.deltaPosition += pos - s->touch.position;
            s->touch.position = pos;
            // The game must see a touch begin before it sees it end, even
            // when both fall between two frames.
            if (s->touch.phase == TouchPhase::Began) {
                // Held back for one frame. Down and up between two frames reads as Began in the
                // first frame, becomes Ended at the next BeginFrame, and is gone at the one after.
                s->pendingEnd = true;
                s->pendingPhase = phase;
            } else {
                s->touch.phase = phase;
            }
            return;
    }
}

// Returns the game's id for an SDL finger. With `create` false an unknown finger gives -1, which
// the caller takes as a reason to drop the event.
int IdFor(SDL_TouchID device, SDL_FingerID finger, bool create) {
    auto& map = S().fingers;
    for (const FingerMap& f : map)
        if (f.device == device && f.finger == finger) return f.id;
    if (!create) return -1;
    // Phones number fingers from 0 and reuse freed numbers; so do we.
    int id = 0;
    // Takes the lowest id used neither by a live touch nor by a mapped finger. The live check
    // covers touches that never enter the map, such as the mouse's: while it holds id 0, the first
    // real finger gets 1. If fingers 0 and 1 are down and 0 lifts, the next finger gets 0.
    for (;; ++id) {
        bool used = FindLive(id) != nullptr;
        for (const FingerMap& f : map) used = used || f.id == id;
        if (!used) break;
    }
    map.push_back({device, finger, id});
    return id;
}

// Drops the mapping once the finger is up, which frees its id for reuse. The ended touch itself
// stays in the slots until BeginFrame removes it.
void ForgetFinger(SDL_TouchID device, SDL_FingerID finger) {
    auto& map = S().fingers;
    map.erase(std::remove_if(map.begin(), map.end(),
                             [&](const FingerMap& f) { return f.device == device && f.finger == finger; }),
              map.end());
}

// Scales SDL window units to pixels and flips y. With a 1280x720 window on a 2560x1440 drawable,
// (100, 100) becomes (200, 1440 - 200) = (200, 1240). A window size of zero falls back to a ratio
// of 1.
Vec2 WindowToPixels(float x, float y) {
    const State& s = S();
    const float sx = s.windowW > 0 ? static_cast<float>(s.pixelW) / static_cast<float>(s.windowW) : 1.0f;
    const float sy = s.windowH > 0 ? static_cast<float>(s.pixelH) / static_cast<float>(s.windowH) : 1.0f;
    return {x * sx, static_cast<float>(s.pixelH) - y * sy};
}

// Records a press or release of a key or pad button. The held check makes repeated downs and stray
// releases harmless, so the down and up flags mark real changes.
void ApplyKey(KeyCode key, bool down) {
    const int k = static_cast<int>(key);
    if (k <= 0 || k >= kKeyCodeCount) return;
    State& s = S();
    // Codes from PadA upwards are taken as controller buttons, so the order of the KeyCode values
    // matters here.
    if (down) Used(k >= int(KeyCode::PadA) ? InputDevice::Controller : InputDevice::KeyboardMouse);
    if (down) {
        if (s.held[k]) return;
        s.held[k] = true;
        s.down[k] = true;
        // The first press counts as a repeat too, so text editing can ask GetKeyRepeat alone.
        s.repeat[k] = true;
        s.anyDown = true;
    } else {
        if (!s.held[k]) return;
        s.held[k] = false;
        s.up[k] = true;
    }
}

// The position is stored even if the button state does not change. While emulation is on, the left
// button also begins and ends the touch with kMouseFingerId.
void ApplyMouseButton(int b, bool down, Vec2 pos) {
    State& s = S();
    // Buttons other than left, right and middle arrive as -1 and stop here, before any array is
    // indexed.
    if (b < 0 || b >= 3) return;
    s.mouse = pos;
    s.mousePresent = true;
    Used(InputDevice::KeyboardMouse);
    if (down && !s.mouseHeld[b]) {
        s.mouseHeld[b] = true;
        s.mouseDown[b] = true;
        if (b == 0 && s.emulate) ApplyTouch(Input::kMouseFingerId, TouchPhase::Began, pos);
    } else if (!down && s.mouseHeld[b]) {
        s.mouseHeld[b] = false;
        s.mouseUp[b] = true;
        if (b == 0 && s.emulate) ApplyTouch(Input::kMouseFingerId, TouchPhase::Ended, pos);
    }
}

void ApplyMouseMove(Vec2 pos) {
    State& s = S();
    s.mouse = pos;
    s.mousePresent = true;
    Used(InputDevice::KeyboardMouse);
    if (s.mouseHeld[0] && s.emulate) ApplyTouch(Input::kMouseFingerId, TouchPhase::Moved, pos);
}

// Switches the app pause and tells the handlers. Losing focus and being hidden can both report the
// same change, so a call that changes nothing returns at once.
void SetPaused(bool paused) {
    State& s = S();
    if (s.paused == paused) return;
    // Set before the handlers run, so appPaused() already gives them the new value.
    s.paused = paused;
    if (paused) {
        // Whatever was held when focus went away would otherwise stay held:
        // the release happens in another window and never reaches us.
        for (Slot& slot : s.slots) ApplyTouch(slot.touch.fingerId, TouchPhase::Cancelled, slot.touch.position);
        // With the mapping gone, later motion from a finger still on the glass finds no id and is
        // dropped until it is put down again.
        s.fingers.clear();
        // Goes through ApplyKey so that each held key also gets its up flag, and code waiting for
        // GetKeyUp sees the release.
        for (int k = 0; k < kKeyCodeCount; ++k)
            if (s.held[k]) ApplyKey(static_cast<KeyCode>(k), false);
        // Done directly rather than through ApplyMouseButton, which would also mark the mouse as
        // present and last used. The emulated touch was already cancelled above.
        for (int b = 0; b < 3; ++b) {
            if (s.mouseHeld[b]) {
                s.mouseHeld[b] = false;
                s.mouseUp[b] = true;
            }
        }
    }
    // A handler may add or remove handlers; walk a copy.
    const auto handlers = s.handlers;
    // As this is a copy, a handler removed by an earlier one is still called this time, and one
    // added now waits for the next change.
    for (const auto& [id, fn] : handlers)
        if (fn) fn(paused);
}

KeyCode FromControllerButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::PadX;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::PadY;
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::PadBack;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadRight;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::PadRightShoulder;
        default: return KeyCode::None;
    }
}

// Opens a pad if none is open, so further pads are ignored while the first stays connected.
void OpenController(int deviceIndex) {
    State& s = S();
    if (s.controller || !SDL_IsGameController(deviceIndex)) return;
    s.controller = SDL_GameControllerOpen(deviceIndex);
    if (s.controller)
        s.controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(s.controller));
    // Zeroed because the values from an earlier pad say nothing about this one; any axis not at 0
    // then counts as changed on the next read.
    for (Sint16& v : s.axisRead) v = 0;
}

// SDL's browser pad driver gives no resting values when a pad opens, so SDL
// takes each axis's first reading for its rest and sends no motion until the
// axis moves again: a stick pushed and held at once would never walk. The
// values SDL keeps are right, so a change there counts as motion too.
void ReadControllerAxes() {
    State& s = S();
    if (!s.controller) return;
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
        const Sint16 v = SDL_GameControllerGetAxis(s.controller, SDL_GameControllerAxis(axis));
        // Unchanged axes are skipped, so an injected stick value is not overwritten each frame by
        // a pad at rest.
        if (v == s.axisRead[axis]) continue;
        s.axisRead[axis] = v;
        ApplyPadAxis(axis, std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f));
    }
}

}  // namespace

// --- frame -------------------------------------------------------------------

void Input::BeginFrame() {
    State& s = S();
    // Must come before the loop below. That loop gives delayed touches their final phase, and
    // erasing afterwards would remove them before the game saw it.
    s.slots.erase(std::remove_if(s.slots.begin(), s.slots.end(),
                                 [](const Slot& sl) {
                                     return sl.touch.phase == TouchPhase::Ended ||
                                            sl.touch.phase == TouchPhase::Cancelled;
                                 }),
                  s.slots.end());
    for (Slot& sl : s.slots) {
        sl.touch.deltaPosition = Vec2(0);
        if (sl.pendingEnd) {
            sl.touch.phase = sl.pendingPhase;
            sl.pendingEnd = false;
        } else {
            // Each surviving touch starts the frame as Stationary with no movement; this frame's
            // events may raise it to Moved.
            sl.touch.phase = TouchPhase::Stationary;
        }
    }
    s.down.fill(false);
    s.up.fill(false);
    s.repeat.fill(false);
    s.anyDown = false;
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scroll = Vec2(0);
    s.text.clear();
    // Comes after the clearing, with the feeder last, so what both of them set survives for the
    // whole frame.
    ReadControllerAxes();
    if (s.feeder) s.feeder();
}

void Input::HandleEvent(const SDL_Event& e) {
    State& s = S();
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL can echo mouse clicks as touches; we make our own from the mouse.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // SDL gives finger positions as fractions of the window with y down. On a 1280x720
            // drawable, (0.25, 0.25) becomes (320, 540).
            const Vec2 pos(e.tfinger.x * static_cast<float>(s.pixelW),
                           (1.0f - e.tfinger.y) * static_cast<float>(s.pixelH));
            // Only a finger going down may create an id; motion or lifting of an unknown finger
            // gives -1 and is ignored.
            const int id = IdFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            Used(InputDevice::Touch);
            if (e.type == SDL_FINGERDOWN) {
                ApplyTouch(id, TouchPhase::Began, pos);
            } else if (e.type == SDL_FINGERMOTION) {
                ApplyTouch(id, TouchPhase::Moved, pos);
            } else {
                ApplyTouch(id, TouchPhase::Ended, pos);
                ForgetFinger(e.tfinger.touchId, e.tfinger.fingerId);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            // SDL also sends mouse events made from touches, and these would otherwise count
            // twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // already seen as a touch
            ApplyMouseMove(WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int b = -1;
            if (e.button.button == SDL_BUTTON_LEFT) b = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) b = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) b = 2;
            ApplyMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                             WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With reversed scrolling SDL reports the steps negated, so the sign is turned back.
            // Several wheel events in one frame add up.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            s.scroll += Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip;
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = FromSdlKey(e.key.keysym.sym);
            // System auto-repeat sets only the repeat flag. GetKeyDown stays true for the first
            // press alone.
            if (e.type == SDL_KEYDOWN && e.key.repeat) {
                const int k = static_cast<int>(key);
                if (k > 0 && k < kKeyCodeCount) s.repeat[k] = true;
                return;
            }
            ApplyKey(key, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_TEXTINPUT:
            // Appended, since several text events can arrive in one frame. Committed text replaces
            // whatever the IME was composing, so the composition is cleared.
            s.text += e.text.text;
            s.composition.clear();
            return;
        case SDL_TEXTEDITING:
            s.composition = e.edit.text;
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetPaused(false);
            // A minimised window or a hidden browser tab is paused too.
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN) SetPaused(true);
            if (e.window.event == SDL_WINDOWEVENT_SHOWN) SetPaused(false);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The platform follows with the drawable size; until then keep
                // the old pixels-per-point ratio.
                const float rx = static_cast<float>(s.pixelW) / static_cast<float>(std::max(1, s.windowW));
                const float ry = static_cast<float>(s.pixelH) / static_cast<float>(std::max(1, s.windowH));
                // Must follow the ratio lines, which need the old window size. For example, 2560
                // pixels over 1280 units is a ratio of 2, so a new width of 1000 units gives 2000
                // pixels.
                s.windowW = std::max(1, e.window.data1);
                s.windowH = std::max(1, e.window.data2);
                s.pixelW = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.windowW) * rx)));
                s.pixelH = std::max(1, static_cast<int>(std::lround(static_cast<float>(s.windowH) * ry)));
            }
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; in the removal event below it is an
            // instance id.
            OpenController(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (s.controller && e.cdevice.which == s.controllerId) {
                SDL_GameControllerClose(s.controller);
                s.controller = nullptr;
                s.controllerId = -1;
                // No more axis events will come from this pad, so a stick pushed at that moment
                // would otherwise stay pushed.
                s.stickRaw = s.rightStickRaw = Vec2(0);
                s.triggerRaw[0] = s.triggerRaw[1] = 0;
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!s.controller || e.cbutton.which != s.controllerId) return;
            const KeyCode key = FromControllerButton(e.cbutton.button);
            if (key != KeyCode::None) ApplyKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (!s.controller || e.caxis.which != s.controllerId) return;
            // The lowest Sint16 value, -32768, divides to slightly below -1, hence the clamp.
            ApplyPadAxis(e.caxis.axis, std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f));
            return;
        }
        default:
            return;
    }
}

// Sizes are held to at least 1. Without a window size the pixel size is used, which makes the
// mouse ratio 1.
void Input::SetScreenSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    State& s = S();
    s.pixelW = std::max(1, pixelWidth);
    s.pixelH = std::max(1, pixelHeight);
    s.windowW = windowWidth > 0 ? windowWidth : s.pixelW;
    s.windowH = windowHeight > 0 ? windowHeight : s.pixelH;
}

Vec2 Input::screenSize() { return {static_cast<float>(S().pixelW), static_cast<float>(S().pixelH)}; }

// The pad is closed first because the assignment overwrites its handle. Screen size, mouse
// emulation and handler ids return to their initial values as well.
void Input::Reset() {
    State& s = S();
    if (s.controller) SDL_GameControllerClose(s.controller);
    s = State();
}

// --- touches -------------------------------------------------------------------

int Input::touchCount() { return static_cast<int>(S().slots.size()); }

// An index out of range yields a shared default touch, so loop up to touchCount(). The reference
// points into the slot list and should not be kept past the next event, injection or BeginFrame.
const Touch& Input::GetTouch(int index) {
    static const Touch kNone{};
    const auto& slots = S().slots;
    if (index < 0 || index >= static_cast<int>(slots.size())) return kNone;
    return slots[index].touch;
}

// Returns null if no slot has the id. A touch that ended this frame is still found, so check its
// phase.
const Touch* Input::FindTouch(int fingerId) {
    const Touch* found = nullptr;
    // A finger lifted and put down again in one frame has two entries; the
    // newest is the one still on the glass.
    for (const Slot& sl : S().slots)
        if (sl.touch.fingerId == fingerId) found = &sl.touch;
    return found;
}

// --- mouse ---------------------------------------------------------------------

Vec2 Input::mousePosition() { return S().mouse; }
bool Input::mousePresent() { return S().mousePresent; }
bool Input::GetMouseButton(MouseButton b) { return S().mouseHeld[static_cast<int>(b)]; }
bool Input::GetMouseButtonDown(MouseButton b) { return S().mouseDown[static_cast<int>(b)]; }
bool Input::GetMouseButtonUp(MouseButton b) { return S().mouseUp[static_cast<int>(b)]; }
Vec2 Input::mouseScrollDelta() { return S().scroll; }
void Input::SetMouseEmulatesTouch(bool on) { S().emulate = on; }

// --- keys ----------------------------------------------------------------------

namespace {
// The range check lets callers pass an unmapped or odd code and simply get false.
bool KeyFlag(const std::array<bool, kKeyCodeCount>& a, KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount && a[k];
}
}  // namespace

bool Input::GetKey(KeyCode key) { return KeyFlag(S().held, key); }
bool Input::GetKeyDown(KeyCode key) { return KeyFlag(S().down, key); }
bool Input::GetKeyUp(KeyCode key) { return KeyFlag(S().up, key); }
bool Input::GetKeyRepeat(KeyCode key) { return KeyFlag(S().repeat, key); }
bool Input::anyKeyDown() { return S().anyDown; }

// Printable ASCII and a few control keys share their number with KeyCode and are cast straight
// across. Capital letters are left out because SDL names letter keys by their lower-case symbol.
KeyCode Input::FromSdlKey(int sym) {
    if (sym == SDLK_BACKSPACE || sym == SDLK_TAB || sym == SDLK_RETURN || sym == SDLK_ESCAPE ||
        (sym >= 32 && sym < 127 && !(sym >= 'A' && sym <= 'Z')) || sym == SDLK_DELETE)
        return static_cast<KeyCode>(sym);
    // Relies on both enums numbering these keys in a row: F5 is F1 + 4.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    // SDL places keypad 0 after 9, so it cannot join this run and is handled in the switch.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1));
    switch (sym) {
        case SDLK_KP_0: return KeyCode::Keypad0;
        case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: return KeyCode::None;
    }
}

// --- text ----------------------------------------------------------------------

const std::string& Input::inputString() { return S().text; }
const std::string& Input::compositionString() { return S().composition; }

void Input::StartTextInput() {
    S().textActive = true;
    // The flag is kept even without SDL video, so textInputActive() also works for scripts and
    // tests that inject text.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::StopTextInput() {
    S().textActive = false;
    // Unfinished IME text is dropped. Text already committed this frame stays readable until the
    // next BeginFrame.
    S().composition.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool Input::textInputActive() { return S().textActive; }

// --- controller --------------------------------------------------------------------

Vec2 Input::controllerStick() { return DeadZoned(S().stickRaw); }
Vec2 Input::controllerRightStick() { return DeadZoned(S().rightStickRaw); }

// Rescaled like the sticks: a raw 0.575 reads as 0.5, and anything up to 0.15 reads as 0.
float Input::controllerTrigger(bool right) {
    const float v = S().triggerRaw[right ? 1 : 0];
    return v <= kStickDeadZone ? 0.0f : std::min(1.0f, (v - kStickDeadZone) / (1.0f - kStickDeadZone));
}

InputDevice Input::lastDevice() { return S().device; }

bool Input::controllerConnected() { return S().controller != nullptr || S().injectedStick; }

// --- app pause ------------------------------------------------------------------

int Input::AddPauseHandler(PauseHandler handler) {
    const int id = S().nextHandler++;
    S().handlers.emplace_back(id, std::move(handler));
    return id;
}

// An unknown id removes nothing, so removing twice is harmless.
void Input::RemovePauseHandler(int id) {
    auto& h = S().handlers;
    h.erase(std::remove_if(h.begin(), h.end(), [id](const auto& p) { return p.first == id; }), h.end());
}

bool Input::appPaused() { return S().paused; }

// --- injection --------------------------------------------------------------------

void Input::InjectTouch(int fingerId, TouchPhase phase, Vec2 position) {
    Used(InputDevice::Touch);
    ApplyTouch(fingerId, phase, position);
}
void Input::InjectKey(KeyCode key, bool down) { ApplyKey(key, down); }
void Input::InjectText(const std::string& utf8) { S().text += utf8; }
void Input::InjectMouseMove(Vec2 position) { ApplyMouseMove(position); }
void Input::InjectMouseButton(MouseButton b, bool down, Vec2 position) {
    ApplyMouseButton(static_cast<int>(b), down, position);
}
void Input::InjectScroll(Vec2 delta) { S().scroll += delta; }
// Takes axes with +y already up, so nothing is negated here, unlike in ApplyPadAxis. The value
// stays until another injection, a change on a real pad's axis or its removal replaces it.
void Input::InjectControllerStick(Vec2 axes) {
    S().injectedStick = true;
    S().stickRaw = glm::clamp(axes, Vec2(-1), Vec2(1));
    if (glm::length(S().stickRaw) > 0.5f) Used(InputDevice::Controller);
}
void Input::InjectControllerRightStick(Vec2 axes) {
    S().injectedStick = true;
    S().rightStickRaw = glm::clamp(axes, Vec2(-1), Vec2(1));
    if (glm::length(S().rightStickRaw) > 0.5f) Used(InputDevice::Controller);
}
// Shares ApplyPadAxis with the real pad, so the same half-travel rule decides whether the
// controller becomes the last device.
void Input::InjectControllerTrigger(bool right, float value) {
    S().injectedStick = true;
    ApplyPadAxis(right ? SDL_CONTROLLER_AXIS_TRIGGERRIGHT : SDL_CONTROLLER_AXIS_TRIGGERLEFT, std::clamp(value, 0.0f, 1.0f));
}
void Input::InjectAppPause(bool paused) { SetPaused(paused); }
void Input::SetFrameFeeder(FrameFeeder feeder) { S().feeder = std::move(feeder); }

}  // namespace engine
