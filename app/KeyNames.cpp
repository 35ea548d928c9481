/*
 * Maps a script's key name to an engine key code, trying a single letter or digit first, then a
 * table of names, then F1 to F12; None means no match.
 */
#include "KeyNames.h"

#include <cctype>
#include <cstdlib>
#include <map>

engine::KeyCode KeyFromName(const std::string& name) {
    using engine::KeyCode;
    if (name.size() == 1) {
        // Letters and digits use their lower-case ASCII code as key code, so "W" and "w" both give
        // 119.
        const char c = char(std::tolower(static_cast<unsigned char>(name[0])));
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return KeyCode(int(c));
    }
    static const std::map<std::string, KeyCode> named = {
        {"Space", KeyCode::Space},       {"Escape", KeyCode::Escape},     {"Return", KeyCode::Return},
        {"Enter", KeyCode::Return},      {"Tab", KeyCode::Tab},           {"Backspace", KeyCode::Backspace},
        {"Left", KeyCode::LeftArrow},    {"Right", KeyCode::RightArrow},  {"Up", KeyCode::UpArrow},
        {"Down", KeyCode::DownArrow},    {"LeftShift", KeyCode::LeftShift}, {"RightShift", KeyCode::RightShift},
        {"LeftControl", KeyCode::LeftControl}, {"LeftAlt", KeyCode::LeftAlt},
        {"PadA", KeyCode::PadA},         {"PadB", KeyCode::PadB},         {"PadX", KeyCode::PadX},
        {"PadY", KeyCode::PadY},         {"PadBack", KeyCode::PadBack},   {"PadStart", KeyCode::PadStart},
        {"PadUp", KeyCode::PadUp},       {"PadDown", KeyCode::PadDown},   {"PadLeft", KeyCode::PadLeft},
        {"PadRight", KeyCode::PadRight}, {"PadLB", KeyCode::PadLeftShoulder}, {"PadRB", KeyCode::PadRightShoulder},
    };
    // Unlike single letters, these names must match in case.
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() >= 2 && name[0] == 'F') {
        // The function keys are taken as consecutive codes: "F5" is F1 + 4. "F13" is out of range,
        // and "Foo" reads as 0.
        const int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) return KeyCode(int(KeyCode::F1) + n - 1);
    }
    return KeyCode::None;
}
