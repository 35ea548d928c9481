#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine::Log {
namespace {
std::mutex g_mutex;
FILE* g_file = nullptr;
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
}  // namespace

void Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(g_mutex);
    if (g_sink) g_sink(level, line);
    if (level >= g_consoleLevel)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
    if (g_file) {
        std::fprintf(g_file, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
        std::fflush(g_file);
    }
}

void Info(std::string_view line) { Write(LogLevel::Info, line); }
void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Error(std::string_view line) { Write(LogLevel::Error, line); }

bool OpenFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = std::fopen(path.c_str(), "a");
    return g_file != nullptr;
}

void CloseFile() {
    std::lock_guard lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

void SetConsoleLevel(LogLevel level) { g_consoleLevel = level; }
void SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = sink;
}

}  // namespace engine::Log
