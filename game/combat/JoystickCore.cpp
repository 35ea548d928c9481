/*
 * Turns touch, key and stick input into one movement vector and runs the actions bound to keys.
 * The two movement getters each ask Axes afresh, which takes the touch panel if either of its axes
 * is non-zero and otherwise falls back to DesktopAxes. Update polls the keys and passes each one
 * that went down to Getkeydown, which looks up its action.
 */
#include "game/combat/JoystickCore.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/TouchPanel.h"

using engine::Input;
using engine::KeyCode;
using engine::Vec2;

float JoystickCore::_Horizontal = 0;
float JoystickCore::_Vertical = 0;
std::unordered_map<int32_t, std::function<void()>> JoystickCore::keydownaction(50);

namespace {
Vec2 Axes() {
    // Touch is taken before the tutorial check, so that check holds back only the keys and the
    // controller.
    if (TouchPanel::hdir != 0 || TouchPanel::vdir != 0) return {TouchPanel::hdir, TouchPanel::vdir};
    // The tutorial holds the hero still outside its movement steps, keys too.
    const int32_t step = CombatCalls::GuideStepId();
    if (CombatCalls::GuideRunning() && step != GuideSteps::moveJoyStickGuide_1 && step != GuideSteps::moveJoyStickGuide_2)
        return Vec2(0);
    return JoystickCore::DesktopAxes();
}
}  // namespace

Vec2 JoystickCore::DesktopAxes() {
    auto held = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
    Vec2 v{float(held(KeyCode::D, KeyCode::RightArrow)) - float(held(KeyCode::A, KeyCode::LeftArrow)),
           float(held(KeyCode::W, KeyCode::UpArrow)) - float(held(KeyCode::S, KeyCode::DownArrow))};
    // Opposite keys cancel out, so holding A and D together also falls through to the stick.
    if (v.x == 0 && v.y == 0) v = Input::controllerStick();
    // Diagonals walk at the speed of a straight line, like the touch stick's rim.
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // W with D gives (1, 1), length 1.41, cut to about (0.71, 0.71). Shorter vectors are kept, so
    // a half-tilted stick still walks slower.
    if (len > 1) v /= len;
    return v;
}

float JoystickCore::GetAxisHorizontal() {
    _Horizontal = Axes().x;
    return _Horizontal;
}

float JoystickCore::GetAxisVertical() {
    _Vertical = Axes().y;
    return _Vertical;
}

float JoystickCore::GetAxisRHorizontal() { return TouchPanel::rhdir; }
float JoystickCore::GetAxisRVertical() { return TouchPanel::rvdir; }

void JoystickCore::BindKeyDown(int32_t code, std::function<void()> action) { keydownaction[code] = std::move(action); }

void JoystickCore::Getkeydown(int32_t code) {
    // Looked up with find because operator[] would add an empty entry for every unbound key
    // pressed.
    auto it = keydownaction.find(code);
    if (it != keydownaction.end() && it->second) it->second();
}

void JoystickCore::Update() {
#if defined(__ANDROID__) || defined(LS_MOBILE)
    return;
#else
    if (!Input::anyKeyDown()) return;
    for (int32_t code = 8; code < engine::kKeyCodeCount; ++code)
        if (Input::GetKeyDown(KeyCode(code))) Getkeydown(code);
#endif
}

void JoystickCore::Clear() {
    _Horizontal = _Vertical = 0;
    keydownaction.clear();
}
