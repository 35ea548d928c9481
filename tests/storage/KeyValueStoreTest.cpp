/*
 * Exercises the SQLite-backed key-value store through real files in temporary folders, or in
 * memory where persistence does not matter. Tests of persistence write, let the store close, then
 * open the same path again and compare. Failures are provoked from outside: a second SQLite
 * connection takes the lock, the file's bytes are damaged, or a writing child process is killed.
 * Tests that look at messages route the log into one shared list, which they clear first and
 * detach from afterwards.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/storage/TempDir.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

// This list is shared by all tests in the process and nothing empties it automatically, so clear
// it before checking its content.
std::vector<std::string> g_logged;
// Only errors are kept, so a check for an empty list means no error was logged; messages of other
// levels do not disturb it.
void CaptureLog(engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) g_logged.emplace_back(line);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(KeyValueStore, StringsAndIntegersReadBackAfterReopening) {
    TempDir dir;
    const std::string path = dir.File("store.db");
    const std::string big(2048, 'x');
    {
        // The store lives only inside this block. It is closed at the brace, so the second open
        // has to read everything back from disk.
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->SetString("userdata", "{\"Gold\":1}"));
        EXPECT_TRUE(store->SetString("userdata", big));  // overwrite
        EXPECT_TRUE(store->SetString("免费重随日期", "17"));
        // The literal is taken as a C string, which ends at its first zero byte, so "two" never
        // reaches the store; the newline does.
        EXPECT_TRUE(store->SetString("multi", "line\none\0two"));
        EXPECT_TRUE(store->SetInt("isopened", 1));
        // This value does not fit in 32 bits, so it catches any narrowing on the way in or out.
        EXPECT_TRUE(store->SetInt("neg", -9000000000LL));
    }
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->openReport().recovered);
    EXPECT_EQ(store->GetString("userdata"), big);
    EXPECT_EQ(store->GetString("免费重随日期"), "17");
    EXPECT_EQ(store->GetString("multi"), "line\none");
    EXPECT_EQ(store->GetInt("isopened"), 1);
    EXPECT_EQ(store->GetInt("neg"), -9000000000LL);
    // Keys come back sorted by their bytes, not in the order written. The Chinese key is last
    // because its UTF-8 bytes are above every ASCII letter.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"isopened", "multi", "neg", "userdata",
                                                       "免费重随日期"}));
}

TEST(KeyValueStore, TextAndIntegerViewsOfTheSameValue) {
    auto store = KeyValueStore::OpenInMemory();
    ASSERT_TRUE(store);
    store->SetInt("n", 42);
    store->SetString("digits", "-17");
    store->SetString("words", "4x");
    store->SetString("empty", "");
    EXPECT_EQ(store->GetString("n"), "42");
    // Text is readable as an integer only when the whole of it is a number: "-17" gives -17, while
    // "4x" gives nothing rather than 4, and empty text gives nothing rather than 0.
    EXPECT_EQ(store->GetInt("digits"), -17);
    EXPECT_EQ(store->GetInt("words"), std::nullopt);
    EXPECT_EQ(store->GetInt("empty"), std::nullopt);
    EXPECT_EQ(store->GetString("empty"), "");
    // The fallback is used because the key is missing. An empty value counts as present, as the
    // HasKey check below confirms.
    EXPECT_EQ(store->GetInt("missing", 5), 5);
    EXPECT_EQ(store->GetString("missing", "0"), "0");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_FALSE(store->HasKey("missing"));
}

TEST(KeyValueStore, DeleteKeyAndDeleteAll) {
    auto store = KeyValueStore::OpenInMemory();
    store->SetString("a", "1");
    store->SetString("b", "2");
    EXPECT_TRUE(store->DeleteKey("a"));
    // Deleting a key that was never there counts as success; false is left for real failures.
    EXPECT_TRUE(store->DeleteKey("never"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_TRUE(store->Keys().empty());
}

TEST(KeyValueStore, KeysAreDataNotSql) {
    auto store = KeyValueStore::OpenInMemory();
    // If the key were pasted into the statement, its quote would end the literal and the rest
    // would drop the table. The second key proves that the table is still there.
    const std::string nasty = "x'); DROP TABLE kv; --";
    store->SetString(nasty, "v");
    store->SetString("other", "w");
    EXPECT_EQ(store->GetString(nasty), "v");
    EXPECT_EQ(store->GetString("other"), "w");
}

TEST(KeyValueStore, SeveralWritesLandTogether) {
    auto store = KeyValueStore::OpenInMemory();
    EXPECT_TRUE(store->SetStrings({{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(store->GetString("a"), "1");
    EXPECT_EQ(store->GetString("b"), "2");
}

// A first start writes dozens of defaults; in a batch they land together,
// are readable at once, and survive a reopen.
TEST(KeyValueStore, BatchedWritesAreReadableAtOnceAndKeptAfterCommit) {
    TempDir dir;
    const std::string path = dir.File("store.db");
    {
        auto store = KeyValueStore::Open(path);
        ASSERT_TRUE(store);
        // The batch is declared after the store, so it is destroyed first and still has a live
        // store if the test leaves early.
        KeyValueStore::Batch batch(*store);
        EXPECT_TRUE(store->SetString("a", "1"));
        EXPECT_TRUE(store->SetInt("b", 2));
        EXPECT_TRUE(store->SetStrings({{"c", "3"}, {"d", "4"}}));
        {
            KeyValueStore::Batch inner(*store);
            EXPECT_TRUE(store->SetString("e", "5"));
            // Committing the nested batch only marks its part as good. Whether its writes last is
            // decided by the outer commit, as the dropped-outer case in the next test shows.
            EXPECT_TRUE(inner.Commit());
        }
        // Reads go through the same store while the batch is still open, so they see values not
        // yet committed.
        EXPECT_EQ(store->GetString("a"), "1");
        EXPECT_EQ(store->GetInt("b"), 2);
        EXPECT_TRUE(batch.Commit());
        EXPECT_TRUE(store->SetString("f", "6"));  // plain writes again after the batch
    }
    auto reopened = KeyValueStore::Open(path);
    EXPECT_EQ(reopened->Keys(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

// A batch left without a commit (an early return) or whose nested part gave
// up keeps none of its writes, and the store works on afterwards.
TEST(KeyValueStore, BatchNotCommittedLeavesTheOldValues) {
    // The two flags choose which level gives up. In both cases gold must return to 5 and diamond
    // must not exist.
    struct Case {
        const char* name;
        bool innerCommits;
        bool outerCommits;
    };
    for (const Case& c : {Case{"outer dropped", true, false}, Case{"inner dropped", false, true}}) {
        TempDir dir;
        auto store = KeyValueStore::Open(dir.File("store.db"));
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->SetString("gold", "5"));
        g_logged.clear();
        engine::Log::SetSink(CaptureLog);
        {
            KeyValueStore::Batch batch(*store);
            store->SetString("gold", "6");
            {
                KeyValueStore::Batch inner(*store);
                store->SetString("diamond", "1");
                // Without this call the nested batch ends uncommitted at the brace. That spoils
                // the whole batch, so the outer Commit below returns false even though it is
                // called.
                if (c.innerCommits) inner.Commit();
            }
            if (c.outerCommits) {
                EXPECT_FALSE(batch.Commit()) << c.name;
            }
        }
        engine::Log::SetSink(nullptr);
        EXPECT_EQ(store->GetString("gold"), "5") << c.name;
        EXPECT_FALSE(store->HasKey("diamond")) << c.name;
        // Dropping the outer batch is a normal way out and logs no error. Asking to commit after
        // the nested part gave up must log one, so the list is empty only in the first case.
        EXPECT_EQ(g_logged.empty(), !c.outerCommits) << c.name;
        // A write straight afterwards shows that no half-open transaction was left behind.
        EXPECT_TRUE(store->SetString("gold", "7"));
        EXPECT_EQ(store->GetString("gold"), "7");
    }
}

// Another writer holds the file: the batch cannot begin, its writes fail and
// are counted, the commit says so, and the old value stays.
TEST(KeyValueStore, BatchOnALockedStoreFailsAndKeepsTheOldValue) {
    TempDir dir;
    auto store = KeyValueStore::Open(dir.File("store.db"));
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("gold", "5"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("store.db").c_str(), &other), SQLITE_OK);
    // The exclusive transaction on a second connection keeps the store from writing until the
    // ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::Log::SetSink(CaptureLog);
    {
        KeyValueStore::Batch batch(*store);
        EXPECT_FALSE(store->SetString("gold", "6"));
        EXPECT_FALSE(batch.Commit());
    }
    engine::Log::SetSink(nullptr);
    // The refused write and the refused commit make two. The check is a lower bound, so it does
    // not fix whether the failed start of the batch is counted as well.
    EXPECT_GE(store->writeFailures(), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->GetString("gold"), "5");
    EXPECT_TRUE(store->SetString("gold", "8"));
}

// A store whose bytes are not a database: the file is kept aside, word for
// word, and the game gets a fresh, working store and a report.
TEST(KeyValueStore, UnreadableFileIsMovedAsideNotDeleted) {
    struct Case {
        const char* name;
        bool truncateRealStore;
        std::string bytes;
    };
    // The second case has the 16-byte SQLite signature, whose length is given because it ends in a
    // zero byte, plus 84 filler bytes. That makes the 100 bytes of a database header, so checking
    // the signature alone would not expose it.
    const Case cases[] = {
        {"garbage", false, std::string(5000, '\x5a')},
        {"header only", false, std::string("SQLite format 3\0", 16) + std::string(84, '\x01')},
        {"cut in half", true, ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.File("store.db");
        if (c.truncateRealStore) {
            {
                // With the rollback journal the rows are in the main file itself. In write-ahead
                // mode some could sit in a side file, and halving the main file would be a less
                // certain way to break the store.
                auto s = KeyValueStore::Open(path, {engine::StoreJournal::Rollback});
                for (int i = 0; i < 400; ++i) s->SetString("k" + std::to_string(i), std::string(300, 'v'));
            }
            fs::resize_file(path, fs::file_size(path) / 2);
        } else {
            std::ofstream(path, std::ios::binary) << c.bytes;
        }
        // The bytes are read before the store is opened, because opening moves the file away and
        // puts a new one at the same path.
        const std::string original = ReadAll(path);

        g_logged.clear();
        engine::Log::SetSink(CaptureLog);
        auto store = KeyValueStore::Open(path);
        engine::Log::SetSink(nullptr);

        ASSERT_TRUE(store) << c.name;
        const auto& report = store->openReport();
        ASSERT_TRUE(report.recovered) << c.name;
        EXPECT_EQ(ReadAll(report.movedTo), original) << c.name;
        EXPECT_NE(report.movedTo.find("store.db.broken-"), std::string::npos);
        ASSERT_FALSE(g_logged.empty()) << c.name;
        // The first error must name both the original path and the place the copy went, so the
        // player's data can be found from the log alone.
        EXPECT_NE(g_logged[0].find(path), std::string::npos) << g_logged[0];
        EXPECT_NE(g_logged[0].find(report.movedTo), std::string::npos) << g_logged[0];
        EXPECT_TRUE(store->Keys().empty());
        EXPECT_TRUE(store->SetString("userdata", "new"));
        EXPECT_EQ(store->GetString("userdata"), "new");
    }
}

// A first start cut off before anything was written leaves an empty file:
// that is a new store, not a broken one, and nothing is moved aside.
TEST(KeyValueStore, EmptyFileFromAnInterruptedFirstStartOpensAsANewStore) {
    TempDir dir;
    const std::string path = dir.File("store.db");
    // Opening the stream creates the file with zero bytes, which is all that such a start leaves
    // behind.
    std::ofstream(path, std::ios::binary).flush();
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->openReport().recovered);
    EXPECT_TRUE(store->SetString("gold", "3"));
    // The store is closed before the path is opened again, so the value must come from disk.
    store.reset();
    auto reopened = KeyValueStore::Open(path);
    EXPECT_EQ(reopened->GetString("gold"), "3");
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
}

// Another writer holds the file locked past the wait: the write fails, the
// old value stays, and the store counts it so the player can be told.
TEST(KeyValueStore, FailedWritesAreCountedAndKeepTheOldValue) {
    TempDir dir;
    auto store = engine::KeyValueStore::Open(dir.File("store.db"));
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetString("gold", "5"));
    EXPECT_EQ(store->writeFailures(), 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("store.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->SetString("gold", "6"));
    // A write of several values counts as one failure per call, so this and the single write above
    // make exactly 2.
    EXPECT_FALSE(store->SetStrings({{"gold", "7"}}));
    EXPECT_EQ(store->writeFailures(), 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store->GetString("gold"), "5");
}

TEST(KeyValueStore, StoreThatCannotBeOpenedIsLeftWhereItIs) {
    TempDir dir;
    const std::string path = dir.File("store.db");
    fs::create_directory(path);  // a folder where the file should be
    // The file inside makes the folder non-empty, so its survival shows that the path was neither
    // replaced nor cleared.
    std::ofstream(dir.File("store.db/keep")) << "x";
    engine::Log::SetSink(CaptureLog);
    auto store = KeyValueStore::Open(path);
    engine::Log::SetSink(nullptr);
    // A path that cannot be opened at all gives null and no fresh store. Moving aside is kept for
    // files whose content is broken, so store.db must remain the only entry in the folder.
    EXPECT_FALSE(store);
    EXPECT_TRUE(fs::exists(dir.File("store.db/keep")));
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "store.db");
}

TEST(KeyValueStore, TwoBrokenStoresInOneSecondKeepBothCopies) {
    TempDir dir;
    const std::string path = dir.File("store.db");
    // Both broken files are 4096 bytes long, and the count at the end uses that size to pick out
    // the preserved copies.
    std::ofstream(path, std::ios::binary) << std::string(4096, 'a');
    auto first = KeyValueStore::Open(path);
    ASSERT_TRUE(first && first->openReport().recovered);
    const std::string firstCopy = first->openReport().movedTo;
    first.reset();
    // The fresh store made by the first recovery is overwritten with broken bytes, which forces a
    // second recovery at the same path. If its copy reused the first name, the earlier one would
    // be lost.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(4096, 'b');
    auto second = KeyValueStore::Open(path);
    ASSERT_TRUE(second && second->openReport().recovered);
    EXPECT_NE(second->openReport().movedTo, firstCopy);
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().filename().string().find(".broken-") != std::string::npos &&
            entry.path().extension() != ".db-wal" && fs::file_size(entry.path()) == 4096)
            ++copies;
    EXPECT_EQ(copies, 2);
}

// A child writes a counter (inside a ~2 KB value) in a loop and reports each
// value once its write returned; it is killed at random moments. Each time the
// store must open and hold the last reported value or the one in flight.
void KillDuringWrites(engine::StoreJournal journal, int kills) {
    TempDir dir;
    const std::string path = dir.File("store.db");
    std::mt19937 rng(1234);
    int64_t lastReported = 0;
    int lost = 0, torn = 0;
    for (int k = 0; k < kills; ++k) {
        // The pipe carries the counter from child to parent. What the child wrote stays readable
        // after it is killed, so the parent can collect the reports once the child is dead.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // The child opens its own connection after the fork, since SQLite connections must not
            // be carried across one. The parent's store from the previous round is already closed
            // by then.
            auto store = KeyValueStore::Open(path, {journal});
            // The child leaves through _exit so that it does not run the test program's exit
            // handlers or flush its copied output buffers. The codes 3, 4 and 5 tell a failed
            // open, write and report apart.
            if (!store) _exit(3);
            int64_t n = store->GetInt("counter", 0);
            std::string payload(2000, '.');
            for (;;) {
                ++n;
                payload.replace(0, 20, std::to_string(n) + "|");
                // Counter and payload go in by one call and must land together. The payload starts
                // with the same number, which lets the parent notice if only one of them was kept.
                if (!store->SetStrings({{"counter", std::to_string(n)}, {"payload", payload}})) _exit(4);
                if (write(fds[1], &n, sizeof n) != sizeof n) _exit(5);
            }
        }
        // The parent must drop its own write end. Otherwise the read loop below would never see
        // the end of the pipe and would hang after the last report.
        close(fds[1]);
        // The delay is between 0 and just under 30 milliseconds, so kills fall during opening as
        // well as during writes. The fixed seed repeats the delays but not the exact moment
        // reached in the child.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // An exit by the child itself means that one of its steps failed, so the round would say
        // nothing about being killed.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited on its own, code " << WEXITSTATUS(status);
        int64_t v;
        while (read(fds[0], &v, sizeof v) == sizeof v) lastReported = v;
        close(fds[0]);

        auto store = KeyValueStore::Open(path, {journal});
        ASSERT_TRUE(store);
        ASSERT_FALSE(store->openReport().recovered);
        int64_t stored = store->GetInt("counter", 0);
        std::string payload = store->GetString("payload", "");
        // If 41 was the last report, 41 and 42 are both right: the child may die after the write
        // of 42 landed but before reporting it. A stored 40 means a finished write was lost.
        if (stored != lastReported && stored != lastReported + 1) ++lost;
        // The bar ends the number, so a payload starting with 42| cannot pass for counter 4. A
        // counter of 0 is skipped because no payload has been written yet.
        if (stored > 0 && payload.rfind(std::to_string(stored) + "|", 0) != 0) ++torn;
        lastReported = stored;  // the next child carries on from what is there
    }
    std::printf("kills: %d, lost: %d, torn: %d, final counter: %lld\n", kills, lost, torn,
                static_cast<long long>(lastReported));
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(torn, 0);
    // Guards against a run that passes because nothing was written: 300 kills need a final counter
    // above 75, and 100 kills one above 25.
    EXPECT_GT(lastReported, kills / 4) << "the child hardly got to write";
}

TEST(KeyValueStore, KilledWriterNeverLosesOrTearsAValueWithWriteAheadLog) {
    KillDuringWrites(engine::StoreJournal::Wal, 300);
}

TEST(KeyValueStore, KilledWriterNeverLosesOrTearsAValueWithRollbackJournal) {
    // The rollback journal gets the same checks in fewer rounds.
    KillDuringWrites(engine::StoreJournal::Rollback, 100);
}

TEST(KeyValueStore, ProcessWideStoreCanBeRepointed) {
    TempDir dir;
    ASSERT_TRUE(KeyValueStore::OpenInstance(dir.File("a.db")));
    KeyValueStore::Instance().SetString("where", "a");
    // Opening another path replaces the process-wide store, so call Instance() again afterwards
    // rather than keeping the earlier reference.
    ASSERT_TRUE(KeyValueStore::OpenInstance(dir.File("b.db")));
    EXPECT_FALSE(KeyValueStore::Instance().HasKey("where"));
    EXPECT_EQ(KeyValueStore::Instance().path(), dir.File("b.db"));
    // Going back to the first file finds its value again, so switching away neither lost nor moved
    // it.
    ASSERT_TRUE(KeyValueStore::OpenInstance(dir.File("a.db")));
    EXPECT_EQ(KeyValueStore::Instance().GetString("where"), "a");
}

}  // namespace
