// Tutorial texts in the words of the control in the player's hand: a text
// of the tutorial has a keyboard-and-mouse and a controller version in the
// language table (its id less 1600, plus 2500 or 2600), and the image
// guides' tip one each as well. Without that row the touch text stands.
#pragma once
#include <cstdint>
#include <string>

#include "engine/input/Input.h"

int32_t GuideTextId(int32_t id, engine::InputDevice device);
// The text for the device the player used last.
std::string GuideText(int32_t id);
