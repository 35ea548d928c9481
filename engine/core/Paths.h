// Where content is read from and where saves, logs and the store live.
// Set once at start-up from the command line; tests point them at temp dirs.
#pragma once
#include <string>

namespace engine::Paths {
// Content root: the folder holding config/, prefab/, sound/ ...
const std::string& ContentDir();
void SetContentDir(const std::string& dir);
// Changes at every SetContentDir, so what was learnt about the old root (the
// resource folder listings) is dropped.
unsigned ContentDirGeneration();
// Finds content next to the executable, then in the source tree.
std::string FindContentDir(const std::string& executablePath);

// Data folder: $XDG_DATA_HOME/laststreet, else ~/.local/share/laststreet.
const std::string& DataDir();
void SetDataDir(const std::string& dir);
std::string DefaultDataDir();
// Creates the folder and its parents; false with a log line on failure.
bool EnsureDir(const std::string& dir);
}  // namespace engine::Paths
