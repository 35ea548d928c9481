// Debug log: plain text lines to stderr and, once a file is opened, to a log
// file in the data folder. Safe to call before anything else is set up.
#pragma once
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
void Write(LogLevel level, std::string_view line);

// Opens (appends to) the log file; earlier lines went to stderr only.
bool OpenFile(const std::string& path);
void CloseFile();
// Lines below this level are not printed to stderr (the file gets all).
void SetConsoleLevel(LogLevel level);
// Tests capture lines here; empty function clears the hook.
using Sink = void (*)(LogLevel, std::string_view);
void SetSink(Sink sink);
}  // namespace Log

}  // namespace engine
