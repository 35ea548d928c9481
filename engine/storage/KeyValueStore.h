// Persistent key-value storage (strings and integers) in one SQLite file in
// the data folder. Every write is on disk when the call returns, and a crash
// at any moment leaves the old or the new value. Owns the file; never deletes
// a store it cannot read: a broken file is moved aside and reported.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/StoreSync.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

enum class StoreJournal {
    Wal,       // write-ahead log, one sync per write
    Rollback,  // classic rollback journal, several syncs per write
};

struct StoreOptions {
    StoreJournal journal = StoreJournal::Wal;
};

// What happened when a store was opened, for a notice to the player.
struct StoreOpenReport {
    bool recovered = false;   // the old file was unreadable and was moved aside
    std::string movedTo;      // where the old file now is
    std::string reason;       // SQLite's words about it
    bool fallbackInMemory = false;  // no file could be opened: nothing is kept
};

class KeyValueStore {
public:
    // The process-wide store the game uses. Opened on first use at
    // Paths::DataDir()/store.db; if that fails the store lives in memory
    // for this run and says so in the log.
    static KeyValueStore& Instance();
    // Re-points the process-wide store (tests, --data-dir); false if it
    // could not open and the old one stays.
    static bool OpenInstance(const std::string& path, StoreOptions options = {});
    // Installs a store already open (an in-memory one for tests).
    static void SetInstance(std::unique_ptr<KeyValueStore> store);
    static std::string DefaultPath();

    // Opens or creates the store at `path`; absent only when neither the file
    // nor a fresh one beside it can be opened.
    static std::unique_ptr<KeyValueStore> Open(const std::string& path, StoreOptions options = {});
    // Nothing is written to disk; for tests and as a last resort.
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Strings read back as written; an integer reads as its decimal text.
    std::optional<std::string> GetString(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    // An integer, or decimal text that is exactly an integer.
    std::optional<int64_t> GetInt(std::string_view key) const;
    int64_t GetInt(std::string_view key, int64_t fallback) const;

    // False (with a log line) if the write did not reach the disk; the old
    // value is then still there.
    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int64_t value);
    // Several writes that land together or not at all.
    bool SetStrings(const std::vector<std::pair<std::string, std::string>>& entries);

    // While a batch is open the writes above join one transaction that is
    // synced once, when the outermost batch commits: many small writes cost
    // one disk sync instead of one each. Reads see them at once. A batch that
    // is not committed, or whose commit fails, leaves the old values; one that
    // cannot start (the file is locked) lets each write go on its own.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // True when the batch's writes are on disk (for a nested batch: when
        // the outer one may still commit them).
        bool Commit();

    private:
        KeyValueStore& m_store;
        bool m_open = false;
    };

    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    struct Entry {
        std::string key;
        bool isInt = false;
        int64_t intValue = 0;
        std::string text;  // the value as text (decimal for integers)
    };
    // Every entry, keys in byte order.
    std::vector<Entry> List() const;
    std::vector<std::string> Keys() const;

    const std::string& path() const { return m_path; }
    const StoreOpenReport& openReport() const { return m_report; }
    // Writes that did not reach the disk (read-only, full, gone) since it opened.
    int writeFailures() const { return m_writeFailures; }

private:
    KeyValueStore() = default;
    bool prepare();
    bool write(sqlite3_stmt* stmt, std::string_view what);
    bool exec(const char* sql, std::string_view what);
    bool beginBatch();
    bool endBatch(bool commit);
    // Changes a browser session committed but had not saved when it closed.
    void replayPending();
    // A write landed (now, or when the open batch commits).
    void committed(std::vector<StoreSync::Change> changes);

    sqlite3* m_db = nullptr;
    std::string m_path;
    StoreOpenReport m_report;
    int m_writeFailures = 0;
    int m_batchDepth = 0;
    bool m_batchFailed = false;  // a write or the begin failed: the batch rolls back
    std::vector<StoreSync::Change> m_batchChanges;  // written in the open batch
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_set = nullptr;
    sqlite3_stmt* m_has = nullptr;
    sqlite3_stmt* m_delete = nullptr;
};

}  // namespace engine
