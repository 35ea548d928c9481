// Wires localisation into the game: the template bindings' types and the
// settings' text refresh. Call once from the composition root.
#pragma once
#include <string>

void InstallText();
// "zh" or "en" for this run only: set now and again after the stored
// settings load at boot, never stored. Anything else is ignored.
void SetRunLanguage(const std::string& lang);
