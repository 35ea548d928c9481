/*
 * Keeps a process-wide quit flag and hands checked web addresses to the system browser. Quit only
 * records a request; nothing here acts on it. OpenUrl passes its address through IsWebUrl first,
 * then calls the launcher set by SetLauncher or, when that is null, LaunchBrowser.
 */
#include "engine/platform/App.h"

#include <atomic>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/UrlLauncher.h"

namespace engine::App {
namespace {
std::atomic<bool> g_quit{false};

Launcher g_launcher = nullptr;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

void Quit() { g_quit = true; }
bool QuitRequested() { return g_quit; }
void ClearQuitRequest() { g_quit = false; }

bool IsWebUrl(std::string_view url) {
    size_t schemeLen = 0;
    if (StartsWithNoCase(url, "https://")) schemeLen = 8;
    else if (StartsWithNoCase(url, "http://")) schemeLen = 7;
    else return false;
    if (url.size() > 4096) return false;
    for (char ch : url) {
        // Unsigned, so bytes from 0x80 up are not taken for negative values and refused as blanks.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    std::string_view rest = url.substr(schemeLen);
    size_t hostEnd = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, hostEnd);
    // A leading '-' would read as an option to the launcher.
    return !host.empty() && host.front() != '-' && host.front() != ':' && host.front() != '@';
}

bool OpenUrl(std::string_view url) {
    if (!IsWebUrl(url)) {
        Log::Warning("OpenUrl refused: not a web address");
        return false;
    }
    std::vector<std::string> argv{"xdg-open", std::string(url)};
    bool ok = g_launcher ? g_launcher(argv) : LaunchBrowser(std::string(url));
    if (!ok) Log::Warning("OpenUrl: could not start the browser");
    return ok;
}

void SetLauncher(Launcher launcher) { g_launcher = launcher; }

}  // namespace engine::App
