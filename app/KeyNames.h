// Key names as scripts write them: "W", "z", "7", "Space", "Escape",
// "Return", "Left", "Right", "Up", "Down", "LeftShift", "F1"...
#pragma once
#include <string>

#include "engine/input/KeyCode.h"

engine::KeyCode KeyFromName(const std::string& name);
