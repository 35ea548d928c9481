// The settings reader on any text: "settingdata" is read into the settings
// record and written back; a value it reads must be one it can write.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/json/JsonMapper.h"
#include "game/profile/SettingCore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Settinginfo info;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!engine::json::FromJsonText(text, info).ok) return 0;
    if (!std::isfinite(info.sound) || !std::isfinite(info.music)) __builtin_trap();
    Settinginfo again;
    if (!engine::json::FromJsonText(engine::json::ToJsonText(info), again).ok) __builtin_trap();
    return 0;
}
