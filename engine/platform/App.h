// Application-level requests that are not tied to the window: quitting and
// opening a web page in the system browser. Never runs a shell and never
// hands anything but an http(s) address to the browser.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::App {
// The main loop checks this after each frame; the window sets it on close.
void Quit();
bool QuitRequested();
void ClearQuitRequest();

// True for a plain http:// or https:// address with a host and no control
// characters or blanks.
bool IsWebUrl(std::string_view url);
// Opens the address with xdg-open as one argument, without a shell. False
// (and one log line) for anything that is not a web address or when the
// launcher cannot be started.
bool OpenUrl(std::string_view url);

// Tests swap the launcher to see the argv without starting a browser;
// null restores the real one.
using Launcher = bool (*)(const std::vector<std::string>& argv);
void SetLauncher(Launcher launcher);
}  // namespace engine::App
