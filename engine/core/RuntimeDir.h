// A runtime folder only we can enter, for libraries that want
// $XDG_RUNTIME_DIR (sockets, locks). A folder in the shared temporary
// directory may have been made by another user to catch ours, so one is used
// only when it is a real folder, owned by us, with mode 0700.
#pragma once
#include <optional>
#include <string>

namespace engine::RuntimeDir {

// Creates `dir` with mode 0700 if missing; true only if it then is a folder
// (not a link) owned by this user that nobody else may enter.
bool MakePrivate(const std::string& dir);

// Sets XDG_RUNTIME_DIR when unset: "<tmp>/laststreet-runtime-<uid>" if that
// is private, else a fresh private folder. Leaves it unset (with a log line)
// when neither can be made.
void EnsureEnv();

}  // namespace engine::RuntimeDir
