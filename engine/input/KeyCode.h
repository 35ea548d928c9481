// Key codes the game binds by number: letters are their lowercase ASCII
// codes, digits their ASCII codes, and the named keys and controller
// buttons sit between 256 and 319, so a scan over 8..319 sees every key. Plain data, no SDL.
#pragma once

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0 = 256, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    // The first game controller's buttons, read like keys (the menus take
    // them as Enter, Escape and arrows).
    PadA = 309,
    PadB = 310,
    PadX = 311,
    PadY = 312,
    PadBack = 313,
    PadStart = 314,
    PadUp = 315,
    PadDown = 316,
    PadLeft = 317,
    PadRight = 318,
    PadLeftShoulder = 319,
    PadRightShoulder = 320,
};

constexpr int kKeyCodeCount = 321;

}  // namespace engine
