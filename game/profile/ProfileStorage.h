// Reading and keeping the whole-record keys ("userdata", "settingdata",
// "LocalDataInfo") safely: text that cannot be read is copied under a backup
// key before anything may replace it, and the player gets a notice.
// Never deletes or overwrites a backup.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonMapper.h"

namespace engine {
class KeyValueStore;
}

namespace ProfileStorage {

engine::KeyValueStore& Store();

// "<key>.unreadable.<yyyyMMdd-HHmmss>", made unique; absent if the copy
// could not be written (then the original must not be overwritten either).
std::optional<std::string> KeepUnreadable(const std::string& key, const std::string& text,
                                          const std::string& why);

enum class LoadState {
    Missing,      // nothing stored (or empty): a first start
    Loaded,       // read, perhaps with members repaired (see problems)
    Unreadable,   // not a record; the text is kept under backupKey
    Unprotected,  // not a record and the copy failed: do not save over it
};

struct LoadOutcome {
    LoadState state = LoadState::Missing;
    std::string backupKey;
    std::vector<std::string> problems;
    // The stored text as a tree when Loaded: what the record does not hold
    // (members of a newer game) is written back from it.
    engine::json::Tree stored;
};

// Reads `key` into `out`. Members that could not be read keep their defaults
// and the original text is kept under a backup key as well, so nothing the
// player had is lost by the next save.
template <class T> LoadOutcome LoadRecord(const std::string& key, T& out);

// The stored text when it holds members `record` does not know (a newer
// game's), else empty; WithUnknown puts them back into the tree to write.
template <class T> std::string UnknownSource(const LoadOutcome& loaded, const T& record);
template <class T> engine::json::Tree WithUnknown(const T& record, const std::string& unknownSource);

// Messages for the notice dialog, oldest first.
const std::vector<std::string>& Notices();

// Every record kept aside since the last ClearNotices, for a notice the
// player can read in his own language. backupKey is empty when the copy
// failed (the original is then left untouched instead).
struct KeptRecord {
    std::string key;
    std::string backupKey;
    bool whole = true;  // false: only some members were unreadable
};
const std::vector<KeptRecord>& KeptRecords();
void AddNotice(std::string text);
void ClearNotices();

// ------------------------------------------------------------ details
std::optional<std::string> ReadText(const std::string& key);
LoadOutcome Judge(const std::string& key, const std::string& text, const engine::json::ReadResult& r);

template <class T> LoadOutcome LoadRecord(const std::string& key, T& out) {
    auto text = ReadText(key);
    if (!text || text->empty()) return {};
    T value{};
    engine::json::ReadResult r;
    auto tree = engine::json::ParseTree(*text, &r.error);
    if (tree) r = engine::json::FromTree(*tree, value);
    LoadOutcome outcome = Judge(key, *text, r);
    if (outcome.state == LoadState::Loaded) {
        out = std::move(value);
        outcome.stored = std::move(*tree);
    }
    return outcome;
}

template <class T> std::string UnknownSource(const LoadOutcome& loaded, const T& record) {
    if (loaded.state != LoadState::Loaded) return {};
    const engine::json::Tree known = engine::json::ToTree(record);
    engine::json::Tree kept = known;
    engine::json::KeepUnknownMembers<T>(loaded.stored, kept);
    return kept == known ? std::string() : engine::json::Dump(loaded.stored);
}

template <class T> engine::json::Tree WithUnknown(const T& record, const std::string& unknownSource) {
    engine::json::Tree tree = engine::json::ToTree(record);
    if (!unknownSource.empty())
        if (auto stored = engine::json::ParseTree(unknownSource)) engine::json::KeepUnknownMembers<T>(*stored, tree);
    return tree;
}

}  // namespace ProfileStorage
