// How a panel opens: replacing every shown panel, or over them.
#pragma once
#include <cstdint>

enum class HudOpenType : int32_t { Open = 0, AddOpen = 1 };
