/*
 * Sends each line to the sink, to stderr and to the log file, in that order, under one mutex that
 * also guards the file state. OpenLocked opens the file for appending and measures it, and Write
 * counts the bytes it adds, so the size is known without asking the system before each line. A
 * full file is moved aside before the next line is written.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine::Log {
namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
std::string g_path;
long g_fileBytes = 0;
long g_fileCap = kDefaultFileCap;
LogLevel g_consoleLevel = LogLevel::Info;
Sink g_sink = nullptr;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

// Called with the lock held. The old ".1" goes; the full file becomes it.
void OpenLocked(bool rotate) {
    if (g_file) std::fclose(g_file);
    if (rotate) std::rename(g_path.c_str(), (g_path + ".1").c_str());
    g_file = std::fopen(g_path.c_str(), "a");
    g_fileBytes = 0;
    if (g_file && std::fseek(g_file, 0, SEEK_END) == 0) g_fileBytes = std::ftell(g_file);
    // A file already full when opened is rotated by one further call; that call passes true, so
    // the recursion goes no deeper.
    if (g_file && g_fileBytes >= g_fileCap) {
        if (!rotate) return OpenLocked(true);
        // Could not be moved aside: stop writing to it rather than grow it.
        std::fclose(g_file);
        g_file = nullptr;
    }
}
}  // namespace

void Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(g_mutex);
    // The sink gets the whole line, before the cut, and runs with the lock held, so it must not
    // log anything itself.
    if (g_sink) g_sink(level, line);
    const bool cut = line.size() > kMaxLineBytes;
    if (cut) line = line.substr(0, kMaxLineBytes);
    const char* more = cut ? " [line cut]" : "";
    if (level >= g_consoleLevel)
        std::fprintf(stderr, "%s%.*s%s\n", Prefix(level), int(line.size()), line.data(), more);
    if (g_file) {
        if (g_fileBytes >= g_fileCap) OpenLocked(true);
        // When reopening failed, the line has still reached the sink and stderr, and file logging
        // stays off until OpenFile is called again.
        if (!g_file) return;
        int n = std::fprintf(g_file, "%s%.*s%s\n", Prefix(level), int(line.size()), line.data(), more);
        if (n > 0) g_fileBytes += n;
        std::fflush(g_file);
    }
}

void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Error(std::string_view line) { Write(LogLevel::Error, line); }

bool OpenFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    g_path = path;
    OpenLocked(false);
    return g_file != nullptr;
}

void CloseFile() {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void SetFileCap(long bytes) {
    std::lock_guard lock(g_mutex);
    // Zero or a negative size restores the default cap of 2 MiB.
    g_fileCap = bytes > 0 ? bytes : kDefaultFileCap;
}

void SetConsoleLevel(LogLevel level) { g_consoleLevel = level; }
void SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = sink;
}

}  // namespace engine::Log
