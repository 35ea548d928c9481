#pragma once
// Keeps the log lines a test writes: Log::SetSink(&Capture) and the lines land
// in g_lines, for checks on what was logged. Clear it in the test's SetUp.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

inline std::vector<std::string> g_lines;
inline void Capture(engine::LogLevel, std::string_view line) { g_lines.emplace_back(line); }
