/*
 * Picks the wording of a tutorial text for an input device by shifting its id into that device's
 * range, and falls back to the touch id when the shifted row is absent.
 */
#include "game/ui/GuideText.h"

#include "game/tables/ProgressionRows.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/GuideCore.h"

namespace {
constexpr int32_t kFirstStepText = 1600, kLastStepText = 1699;
constexpr int32_t kKeysBase = 2500, kPadBase = 2600;
// The image guides' "tap to continue".
constexpr int32_t kKeysTip = 2599, kPadTip = 2699;
}  // namespace

int32_t GuideTextId(int32_t id, engine::InputDevice device) {
    if (device == engine::InputDevice::Touch) return id;
    const bool keys = device == engine::InputDevice::KeyboardMouse;
    // Stays -1 for ids without device versions, which are then returned unchanged.
    int32_t variant = -1;
    // Text 1612 becomes 2512 for keyboard and mouse and 2612 for a controller.
    if (id >= kFirstStepText && id <= kLastStepText) variant = id - kFirstStepText + (keys ? kKeysBase : kPadBase);
    if (id == GuideCore::kTipText) variant = keys ? kKeysTip : kPadTip;
    return variant >= 0 && LanguageTable::Find(variant) ? variant : id;
}

std::string GuideText(int32_t id) { return LocalizeCore::Get(GuideTextId(id, engine::Input::lastDevice())); }
