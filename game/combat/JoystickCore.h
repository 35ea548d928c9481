// The movement axes the hero's controller reads: the touch stick first, then
// on the desktop the keys (WASD and the arrows) and a game controller's left
// stick; and key-down actions bound by key code (Z, X, C fire the skills).
// Owns the bindings; never moves the hero itself.
#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/core/Math.h"

struct JoystickCore {
    static float _Horizontal, _Vertical;
    static std::unordered_map<int32_t, std::function<void()>> keydownaction;

    static float GetAxisHorizontal();
    static float GetAxisVertical();
    static float GetAxisRHorizontal();
    static float GetAxisRVertical();

    // Desktop movement from the keys, else the controller stick; each axis
    // in -1..1, never longer than 1 together.
    static engine::Vec2 DesktopAxes();

    static void BindKeyDown(int32_t code, std::function<void()> action);
    static void Getkeydown(int32_t code);
    // Each frame of play: the bound actions of the keys that went down.
    static void Update();

    static void Clear();
};
