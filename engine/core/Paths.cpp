/*
 * Holds the content and data roots as process-wide strings and works out defaults for them.
 * FindContentDir only returns a path; it takes effect once passed to SetContentDir. The data root
 * is resolved on the first DataDir call unless SetDataDir came earlier.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine::Paths {
namespace {
std::string g_contentDir = "content";
std::string g_dataDir;
unsigned g_contentGeneration = 0;
}  // namespace

const std::string& ContentDir() { return g_contentDir; }
void SetContentDir(const std::string& dir) {
    g_contentDir = dir;
    ++g_contentGeneration;
}
unsigned ContentDirGeneration() { return g_contentGeneration; }

std::string FindContentDir(const std::string& executablePath) {
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
    std::vector<fs::path> candidates;
    // For /opt/game/bin/run this tries /opt/game/bin/content, then /opt/game/content.
    if (!ec) {
        candidates.push_back(exe.parent_path() / "content");
        candidates.push_back(exe.parent_path().parent_path() / "content");
    }
#ifdef LS_SOURCE_CONTENT_DIR
    candidates.push_back(LS_SOURCE_CONTENT_DIR);
#endif
    candidates.push_back("content");
    // A folder counts only if it holds config/, so an unrelated "content" is passed over. With no
    // match the relative name is returned anyway, so a result does not prove the folder exists.
    for (const auto& c : candidates)
        if (fs::is_directory(c / "config", ec)) return c.string();
    return "content";
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "laststreet").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "laststreet").string();
    return "laststreet-data";
}

const std::string& DataDir() {
    if (g_dataDir.empty()) g_dataDir = DefaultDataDir();
    return g_dataDir;
}
void SetDataDir(const std::string& dir) { g_dataDir = dir; }

bool EnsureDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Judged by the error code, since create_directories also returns false when the folder
    // already exists.
    if (ec) {
        Log::Error("cannot create folder " + dir + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine::Paths
