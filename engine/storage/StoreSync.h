// What a store does after a write commits, per platform. On the desktop
// SQLite has already synced the file, so nothing is left to do. In the
// browser the data folder lives in memory and is copied to IndexedDB, which
// only finishes later; until it has, each committed change is also kept in
// the page's synchronous storage, and a page that closed before the copy
// landed replays those changes when it opens the store again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::StoreSync {

struct Change {
    enum class Kind { SetText, SetInt, Delete, DeleteAll };
    Kind kind = Kind::SetText;
    std::string key;
    std::string text;
    int64_t number = 0;
};

// Called once per committed write of the store at `storePath`.
void Committed(const std::string& storePath, const std::vector<Change>& changes);
// Changes committed in an earlier session whose copy may not have landed,
// oldest first (replaying them again is harmless: each sets a final value).
std::vector<Change> Pending(const std::string& storePath);

}  // namespace engine::StoreSync
