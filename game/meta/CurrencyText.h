// Text ids of the two currencies' names, shown beside reward amounts.
#pragma once
#include <cstdint>

inline constexpr int32_t kGoldText = 301, kDiamondText = 302;
