// Hands a checked web address to the platform's browser (App::OpenUrl checks
// it first): xdg-open on the desktop, a new tab in the browser build.
#pragma once
#include <string>

namespace engine::App {
bool LaunchBrowser(const std::string& url);
}  // namespace engine::App
