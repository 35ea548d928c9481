/*
 * Judges the result of reading a saved record and keeps a copy of text that could not be fully
 * read, so that a later save does not destroy it. Judge sets the load state and calls
 * KeepUnreadable, which reuses a matching backup or writes a new one under a dated key. Notices
 * and kept records gather in shared lists until ClearNotices empties both.
 */
#include "game/profile/ProfileStorage.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/profile/ProfileHooks.h"

namespace ProfileStorage {
namespace {
std::vector<std::string> g_notices;
std::vector<KeptRecord> g_kept;

// A backup of `key` already holding exactly `text`: the same unreadable
// record read again (the save-slot list re-reads on every show) is not
// copied a second time.
std::optional<std::string> ExistingCopy(const std::string& key, const std::string& text) {
    const std::string prefix = key + ".unreadable.";
    for (const std::string& k : Store().Keys()) {
        // Tests the prefix first, so values are fetched only for this key's own backups.
        if (k.compare(0, prefix.size(), prefix) != 0) continue;
        if (auto v = Store().GetString(k); v && *v == text) return k;
    }
    return std::nullopt;
}

std::string Stamp() {
    engine::DateTime now = ProfileCalls::Now();
    char buf[32];
    // Zero padding keeps the names in time order when sorted, as in "20300102-030405".
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return buf;
}
}  // namespace

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

std::optional<std::string> ReadText(const std::string& key) { return Store().GetString(key); }

std::optional<std::string> KeepUnreadable(const std::string& key, const std::string& text,
                                          const std::string& why) {
    if (auto kept = ExistingCopy(key, text)) return kept;
    const std::string base = key + ".unreadable." + Stamp();
    std::string backup = base;
    // A second, different text within the same second gets "-2", the next "-3", so no earlier
    // backup is overwritten.
    for (int n = 2; Store().HasKey(backup); ++n) backup = base + "-" + std::to_string(n);
    if (!Store().SetString(backup, text)) {
        engine::Log::Error("\"" + key + "\" could not be read (" + why +
                           ") and could not be copied aside; it will not be overwritten");
        return std::nullopt;
    }
    engine::Log::Error("\"" + key + "\" could not be read (" + why + "); kept it under \"" + backup + "\"");
    return backup;
}

LoadOutcome Judge(const std::string& key, const std::string& text, const engine::json::ReadResult& r) {
    LoadOutcome outcome;
    if (!r.ok) {
        // Must be asked before KeepUnreadable, which would store the copy and make the text look
        // already seen.
        const bool seen = ExistingCopy(key, text).has_value();
        auto backup = KeepUnreadable(key, text, r.error);
        if (!seen) g_kept.push_back({key, backup.value_or(""), true});
        // Unprotected means no copy exists, so the stored text is the only one; LocalData refuses
        // to write in that state.
        outcome.state = backup ? LoadState::Unreadable : LoadState::Unprotected;
        if (backup) outcome.backupKey = *backup;
        AddNotice("Saved data \"" + key + "\" could not be read and was kept aside" +
                  (backup ? " as \"" + *backup + "\"" : std::string()) + "; starting fresh.");
        return outcome;
    }
    outcome.state = LoadState::Loaded;
    outcome.problems = r.problems;
    // The record was read, but some members fell back to defaults. Saving it would lose their
    // stored text, so the whole text is copied aside here too.
    if (!r.problems.empty()) {
        std::string why = std::to_string(r.problems.size()) + " member(s) unreadable, first: " + r.problems[0];
        for (const auto& p : r.problems) engine::Log::Warning("\"" + key + "\": " + p + "; default kept");
        const bool seen = ExistingCopy(key, text).has_value();
        if (auto backup = KeepUnreadable(key, text, why)) outcome.backupKey = *backup;
        else outcome.state = LoadState::Unprotected;
        // The last value is false here and true for a record that failed as a whole.
        if (!seen) g_kept.push_back({key, outcome.backupKey, false});
    }
    return outcome;
}

const std::vector<std::string>& Notices() { return g_notices; }
void AddNotice(std::string text) { g_notices.push_back(std::move(text)); }
void ClearNotices() {
    g_notices.clear();
    g_kept.clear();
}
const std::vector<KeptRecord>& KeptRecords() { return g_kept; }

}  // namespace ProfileStorage
