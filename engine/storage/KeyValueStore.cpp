/*
 * Keeps keys and values in one SQLite table, reached mostly through four statements prepared once
 * per store. Open runs TryOpen to set the journal, check an existing file and create the table; a
 * corrupt file is moved aside and the open tried once more. Then prepare compiles the statements
 * and replayPending reapplies what StoreSync still lists. A successful change goes to committed,
 * which tells StoreSync at once or holds it in m_batchChanges until endBatch commits. SQLite's
 * autocommit flag, not the batch depth, decides whether a transaction is open.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <charconv>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/StoreSync.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::unique_ptr<KeyValueStore> g_instance;

// Extended result codes keep the primary code in their low eight bits: SQLITE_CORRUPT_VTAB is 267,
// and 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Timestamp() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// One PRAGMA or statement whose first text column we want.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    // Only the first row is read. A statement that yields no row succeeds too and leaves out
    // unchanged.
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

struct OpenAttempt {
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    bool corrupt = false;
    std::string reason;
};

// Nothing on disk yet, not even a log of an earlier store: there is nothing
// to check, so the open skips the integrity pass.
bool NothingOnDisk(const std::string& path) {
    if (path == ":memory:") return true;
    std::error_code ec;
    // A leftover log without its main file counts as something on disk, and so does an error while
    // looking: in doubt, the integrity check runs.
    for (const char* suffix : {"", "-wal", "-journal"})
        if (fs::exists(path + suffix, ec) || ec) return false;
    return true;
}

// On success the caller owns the open db. On failure db is null and the handle already closed, so
// Open can rename the file.
OpenAttempt TryOpen(const std::string& path, const StoreOptions& options) {
    const bool fresh = NothingOnDisk(path);
    OpenAttempt a;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (path == ":memory:") flags |= SQLITE_OPEN_MEMORY;
    a.rc = sqlite3_open_v2(path.c_str(), &a.db, flags, nullptr);
    // The reason is taken as a string because sqlite3_errmsg points into the connection and would
    // dangle after the close. SQLite can return a handle even when the open fails, so that case
    // closes it too.
    auto fail = [&](int rc, std::string why) {
        a.rc = rc;
        a.corrupt = IsCorruption(rc);
        a.reason = std::move(why);
        if (a.db) sqlite3_close_v2(a.db);
        a.db = nullptr;
        return a;
    };
    if (a.rc != SQLITE_OK)
        return fail(a.rc, a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(a.rc));
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, 2000);

    std::string mode;
    const char* journal =
        options.journal == StoreJournal::Wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE";
    if (int rc = QueryText(a.db, journal, mode); rc != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(a.db));
    if (options.journal == StoreJournal::Wal && mode != "wal" && path != ":memory:")
        Log::Warning("store " + path + ": write-ahead log not available, using " + mode);
    // FULL: the commit is synced before the call returns, in both journal modes.
    if (int rc = sqlite3_exec(a.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(a.db));

    if (!fresh) {
        std::string check;
        if (int rc = QueryText(a.db, "PRAGMA quick_check", check); rc != SQLITE_OK)
            return fail(rc, sqlite3_errmsg(a.db));
        // quick_check reports damage as rows of text, not as an error code. Mapping it to
        // SQLITE_CORRUPT is what makes Open move the file aside.
        if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);
    }

    const char* schema =
        "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
    if (int rc = sqlite3_exec(a.db, schema, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(a.db));
    return a;
}

// Moves the store and its journal files aside under one timestamped name.
std::optional<std::string> MoveAside(const std::string& path) {
    std::string base = path + ".broken-" + Timestamp();
    std::string target = base;
    std::error_code ec;
    // A second move within the same second finds its name taken and gets "-2" appended, the next
    // one "-3".
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("store " + path + ": cannot move the unreadable file aside: " + ec.message());
        return std::nullopt;
    }
    // SQLite finds these files by the store's name plus the suffix, so they take the new base name
    // to stay with their data. Left behind, they would sit beside the new store as if they were
    // its own.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string side = path + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
    }
    return target;
}

}  // namespace

std::string KeyValueStore::DefaultPath() { return (fs::path(Paths::DataDir()) / "store.db").string(); }

KeyValueStore& KeyValueStore::Instance() {
    if (!g_instance) {
        std::string path = DefaultPath();
        Paths::EnsureDir(Paths::DataDir());
        g_instance = Open(path);
        if (!g_instance) {
            Log::Error("store " + path + " could not be opened; nothing will be kept after this run");
            g_instance = OpenInMemory();
            g_instance->m_report.fallbackInMemory = true;
        }
    }
    return *g_instance;
}

bool KeyValueStore::OpenInstance(const std::string& path, StoreOptions options) {
    auto store = Open(path, options);
    if (!store) return false;
    // The old store is destroyed here, so references obtained earlier from Instance() must not be
    // used afterwards.
    g_instance = std::move(store);
    return true;
}

void KeyValueStore::SetInstance(std::unique_ptr<KeyValueStore> store) {
    if (store) g_instance = std::move(store);
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore());
    OpenAttempt a = TryOpen(":memory:", StoreOptions{});
    // The store takes the handle before prepare runs, so if that fails its destructor closes the
    // connection.
    store->m_db = a.db;
    store->m_path = ":memory:";
    if (!store->m_db || !store->prepare()) return nullptr;
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path, StoreOptions options) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::exists(parent, ec)) Paths::EnsureDir(parent.string());

    auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore());
    store->m_path = path;
    OpenAttempt a = TryOpen(path, options);
    // Only corruption leads to a move. A file that is merely locked or not permitted stays where
    // it is, and Open returns null.
    if (!a.db && a.corrupt) {
        // The player's data may still be in there: keep the file, start anew.
        auto moved = MoveAside(path);
        if (!moved) return nullptr;
        Log::Error("store " + path + " is unreadable (" + a.reason + "); moved it to " + *moved +
                   " and started a new store");
        store->m_report = {true, *moved, a.reason};
        a = TryOpen(path, options);
    }
    if (!a.db) {
        Log::Error("store " + path + " cannot be opened: " + a.reason);
        return nullptr;
    }
    store->m_db = a.db;
    if (!store->prepare()) return nullptr;
    // Replay uses the prepared statements, so it must follow prepare; it runs before any caller
    // gets the store.
    store->replayPending();
    return store;
}

// Order matters: set a, delete all, set b must leave only b. Each change goes through the ordinary
// setters and so is passed to StoreSync::Committed again once it lands.
void KeyValueStore::replayPending() {
    const std::vector<StoreSync::Change> pending = StoreSync::Pending(m_path);
    if (pending.empty()) return;
    Log::Info("store " + m_path + ": replaying " + std::to_string(pending.size()) +
              " changes the last session committed but had not yet saved");
    for (const StoreSync::Change& c : pending) {
        switch (c.kind) {
        case StoreSync::Change::Kind::SetText: SetString(c.key, c.text); break;
        case StoreSync::Change::Kind::SetInt: SetInt(c.key, c.number); break;
        case StoreSync::Change::Kind::Delete: DeleteKey(c.key); break;
        case StoreSync::Change::Kind::DeleteAll: DeleteAll(); break;
        }
    }
}

// Needs the kv table, which TryOpen creates, because SQLite resolves table names while compiling.
// The first failure stops the chain; the remaining pointers stay null, which sqlite3_finalize
// accepts in the destructor.
bool KeyValueStore::prepare() {
    auto prep = [this](const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK)
            return true;
        Log::Error("store " + m_path + ": " + sqlite3_errmsg(m_db));
        return false;
    };
    return prep("SELECT value FROM kv WHERE key = ?1", &m_get) &&
           prep("INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", &m_set) &&
           prep("SELECT 1 FROM kv WHERE key = ?1", &m_has) &&
           prep("DELETE FROM kv WHERE key = ?1", &m_delete);
}

KeyValueStore::~KeyValueStore() {
    for (sqlite3_stmt* s : {m_get, m_set, m_has, m_delete}) sqlite3_finalize(s);
    if (m_db) sqlite3_close_v2(m_db);
}

namespace {
// SQLITE_STATIC means SQLite keeps the pointer without copying, so the key's buffer must live
// until the statement has been stepped and its bindings cleared.
void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
}
// The statements are shared by all calls. Without the reset the next bind would be refused and a
// read could keep its lock; clearing the bindings drops pointers into the caller's buffers.
struct ResetOnExit {
    sqlite3_stmt* stmt;
    ~ResetOnExit() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};
std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const unsigned char* text = sqlite3_column_text(stmt, col);
    // The length is asked after the text, since fetching the text may convert the value and change
    // its size. Using it keeps zero bytes inside a value.
    int n = sqlite3_column_bytes(stmt, col);
    return text ? std::string(reinterpret_cast<const char*>(text), size_t(n)) : std::string();
}
// The whole text must be one number in range: "-12" gives -12, while "12a", " 12", "+12", an empty
// string and anything beyond 64 bits give nothing.
std::optional<int64_t> ParseWholeInt(std::string_view s) {
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
    ResetOnExit guard{m_get};
    BindKey(m_get, key);
    int rc = sqlite3_step(m_get);
    if (rc == SQLITE_ROW) return ColumnText(m_get, 0);
    if (rc != SQLITE_DONE) Log::Error("store " + m_path + ": read failed: " + sqlite3_errmsg(m_db));
    return std::nullopt;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto v = GetString(key);
    return v ? *v : std::string(fallback);
}

std::optional<int64_t> KeyValueStore::GetInt(std::string_view key) const {
    ResetOnExit guard{m_get};
    BindKey(m_get, key);
    int rc = sqlite3_step(m_get);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) Log::Error("store " + m_path + ": read failed: " + sqlite3_errmsg(m_db));
        return std::nullopt;
    }
    // The type must be read before ColumnText, whose conversion would leave it undefined.
    if (sqlite3_column_type(m_get, 0) == SQLITE_INTEGER) return sqlite3_column_int64(m_get, 0);
    return ParseWholeInt(ColumnText(m_get, 0));
}

int64_t KeyValueStore::GetInt(std::string_view key, int64_t fallback) const {
    auto v = GetInt(key);
    return v ? *v : fallback;
}

// Expects the parameters to be bound already. A failure inside a batch marks the whole batch, so
// endBatch rolls back even if later writes succeed. The guard resets on return, after the error
// message has been read.
bool KeyValueStore::write(sqlite3_stmt* stmt, std::string_view what) {
    ResetOnExit guard{stmt};
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return true;
    ++m_writeFailures;
    if (m_batchDepth > 0) m_batchFailed = true;
    Log::Error("store " + m_path + ": " + std::string(what) + " failed: " + sqlite3_errmsg(m_db));
    return false;
}

bool KeyValueStore::exec(const char* sql, std::string_view what) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    ++m_writeFailures;
    Log::Error("store " + m_path + ": " + std::string(what) + " failed: " + sqlite3_errmsg(m_db));
    return false;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    BindKey(m_set, key);
    sqlite3_bind_text(m_set, 2, value.data(), int(value.size()), SQLITE_STATIC);
    if (!write(m_set, "write of " + std::string(key))) return false;
    committed({{StoreSync::Change::Kind::SetText, std::string(key), std::string(value), 0}});
    return true;
}

bool KeyValueStore::SetInt(std::string_view key, int64_t value) {
    BindKey(m_set, key);
    sqlite3_bind_int64(m_set, 2, value);
    if (!write(m_set, "write of " + std::string(key))) return false;
    committed({{StoreSync::Change::Kind::SetInt, std::string(key), {}, value}});
    return true;
}

bool KeyValueStore::SetStrings(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Inside an open batch a savepoint keeps the group whole; outside it is a transaction of its own.
    const bool nested = !sqlite3_get_autocommit(m_db);
    // ROLLBACK TO undoes the work but leaves the savepoint open, so RELEASE must follow to remove
    // it.
    const char* undo = nested ? "ROLLBACK TO set_strings; RELEASE set_strings" : "ROLLBACK";
    if (!exec(nested ? "SAVEPOINT set_strings" : "BEGIN IMMEDIATE", "start of a grouped write")) return false;
    for (const auto& [key, value] : entries) {
        BindKey(m_set, key);
        sqlite3_bind_text(m_set, 2, value.data(), int(value.size()), SQLITE_STATIC);
        // In a batch, write has also marked the batch as failed, so the outer transaction is
        // rolled back at its end, not just this group.
        if (!write(m_set, "write of " + key)) {
            sqlite3_exec(m_db, undo, nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (!exec(nested ? "RELEASE set_strings" : "COMMIT", "commit")) {
        sqlite3_exec(m_db, undo, nullptr, nullptr, nullptr);
        return false;
    }
    std::vector<StoreSync::Change> changes;
    changes.reserve(entries.size());
    // Entry order is kept, so for a repeated key the last value wins here as it did in the table.
    for (const auto& [key, value] : entries) changes.push_back({StoreSync::Change::Kind::SetText, key, value, 0});
    committed(std::move(changes));
    return true;
}

void KeyValueStore::committed(std::vector<StoreSync::Change> changes) {
    // Inside an open transaction (a batch) the writes only count once it commits.
    if (!sqlite3_get_autocommit(m_db)) {
        for (auto& c : changes) m_batchChanges.push_back(std::move(c));
        return;
    }
    StoreSync::Committed(m_path, changes);
}

bool KeyValueStore::beginBatch() {
    // Only the outermost batch issues BEGIN. The depth rises even when that fails, so each
    // endBatch still has its match; autocommit then stays on and writes land one by one.
    if (m_batchDepth++ > 0) return true;
    m_batchFailed = !exec("BEGIN IMMEDIATE", "start of a batch");
    return !m_batchFailed;
}

bool KeyValueStore::endBatch(bool commit) {
    // An inner batch commits nothing itself. With two open, ending the inner one takes the depth
    // from 2 to 1, and abandoning it marks the outer one to roll back as well.
    if (--m_batchDepth > 0) {
        if (!commit) m_batchFailed = true;
        return !m_batchFailed;
    }
    const bool failed = m_batchFailed || !commit;
    m_batchFailed = false;
    // The flag and the held changes are cleared before any return, so the next batch starts clean.
    // StoreSync hears of the held changes only if COMMIT succeeds.
    std::vector<StoreSync::Change> held = std::move(m_batchChanges);
    m_batchChanges.clear();
    if (sqlite3_get_autocommit(m_db)) return !failed && commit;  // nothing open (the begin failed)
    if (!failed && exec("COMMIT", "commit of a batch")) {
        StoreSync::Committed(m_path, held);
        return true;
    }
    // A failed COMMIT can leave the transaction open, and later writes would then join it unsaved.
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (commit) Log::Error("store " + m_path + ": a batch of writes was not kept");
    return false;
}

// The object counts as open even if the begin failed, because beginBatch raised the depth and the
// destructor or Commit must lower it exactly once.
KeyValueStore::Batch::Batch(KeyValueStore& store) : m_store(store), m_open(true) { m_store.beginBatch(); }

KeyValueStore::Batch::~Batch() {
    if (m_open) m_store.endBatch(false);
}

bool KeyValueStore::Batch::Commit() {
    if (!m_open) return false;
    m_open = false;
    return m_store.endBatch(true);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    ResetOnExit guard{m_has};
    BindKey(m_has, key);
    return sqlite3_step(m_has) == SQLITE_ROW;
}

// Deleting an absent key is a success too, and the change is still passed on.
bool KeyValueStore::DeleteKey(std::string_view key) {
    BindKey(m_delete, key);
    if (!write(m_delete, "delete of " + std::string(key))) return false;
    committed({{StoreSync::Change::Kind::Delete, std::string(key), {}, 0}});
    return true;
}

bool KeyValueStore::DeleteAll() {
    // Inside a batch this joins the transaction, so a rollback brings the entries back.
    if (sqlite3_exec(m_db, "DELETE FROM kv", nullptr, nullptr, nullptr) == SQLITE_OK) {
        committed({{StoreSync::Change::Kind::DeleteAll, {}, {}, 0}});
        return true;
    }
    Log::Error("store " + m_path + ": delete all failed: " + sqlite3_errmsg(m_db));
    return false;
}

std::vector<KeyValueStore::Entry> KeyValueStore::List() const {
    std::vector<Entry> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT key, value FROM kv ORDER BY key", -1, &stmt, nullptr) != SQLITE_OK) {
        Log::Error("store " + m_path + ": list failed: " + sqlite3_errmsg(m_db));
        return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Entry e;
        e.key = ColumnText(stmt, 0);
        // The type and integer are read before ColumnText converts the value; afterwards the type
        // would be undefined.
        e.isInt = sqlite3_column_type(stmt, 1) == SQLITE_INTEGER;
        if (e.isInt) e.intValue = sqlite3_column_int64(stmt, 1);
        e.text = ColumnText(stmt, 1);
        out.push_back(std::move(e));
    }
    sqlite3_finalize(stmt);
    return out;
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    for (auto& e : List()) keys.push_back(std::move(e.key));
    return keys;
}

}  // namespace engine
