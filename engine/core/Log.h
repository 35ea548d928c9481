// Debug log: plain text lines to stderr and, once a file is opened, to a log
// file in the data folder. Safe to call before anything else is set up.
// The file never grows past its cap: it is rotated to "<file>.1" (one old
// file kept), and a very long line is cut, so bad input cannot fill the disk.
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
// Bytes a log file may reach before it is rotated (tests make it small).
void SetFileCap(long bytes);
inline constexpr long kDefaultFileCap = 2L << 20;
inline constexpr size_t kMaxLineBytes = 2000;
void CloseFile();
// Lines below this level are not printed to stderr (the file gets all).
void SetConsoleLevel(LogLevel level);
// Tests capture lines here; empty function clears the hook.
using Sink = void (*)(LogLevel, std::string_view);
void SetSink(Sink sink);
}  // namespace Log

}  // namespace engine
