// One durable write of a ~2 KB value, per journal mode; the rate is writes/s.
// And a first start's thirty small defaults, one sync each or in one batch.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace {

void DurableWrite(benchmark::State& state, engine::StoreJournal journal) {
    std::string dir = (std::filesystem::temp_directory_path() / "ls-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temp dir");
        return;
    }
    {
        // The store lives in the inner block so that it is closed before its directory is removed.
        auto store = engine::KeyValueStore::Open(dir + "/store.db", {journal});
        if (!store) {
            state.SkipWithError("store did not open");
            return;
        }
        std::string value(2048, 'g');
        int64_t n = 0;
        for (auto _ : state) {
            value.replace(0, 20, std::to_string(++n));
            // A failed write marks the run as an error, so it cannot pass as a fast one.
            if (!store->SetString("userdata", value)) state.SkipWithError("write failed");
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}

// BENCHMARK registers a function that takes only the state, so each journal mode gets a thin
// wrapper, and with it its own name in the results.
void BM_DurableWrite2KB_Wal(benchmark::State& s) { DurableWrite(s, engine::StoreJournal::Wal); }
void BM_DurableWrite2KB_Rollback(benchmark::State& s) { DurableWrite(s, engine::StoreJournal::Rollback); }
// Wall-clock time, because a durable write mostly waits for the disk and CPU time would leave that
// out.
BENCHMARK(BM_DurableWrite2KB_Wal)->UseRealTime();
BENCHMARK(BM_DurableWrite2KB_Rollback)->UseRealTime();

// Thirty small keys, as a first start writes its daily counters.
void ThirtyDefaults(benchmark::State& state, bool batched) {
    std::string dir = (std::filesystem::temp_directory_path() / "ls-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temp dir");
        return;
    }
    {
        auto store = engine::KeyValueStore::Open(dir + "/store.db");
        if (!store) {
            state.SkipWithError("store did not open");
            return;
        }
        int64_t n = 0;
        for (auto _ : state) {
            // Each pass rewrites the same thirty keys with a new number, so the store gains no
            // keys however long the run lasts.
            const std::string value = std::to_string(++n);
            // Stays empty in the unbatched run, which lets both variants share one loop. It is
            // scoped to the pass, so each pass opens a batch of its own.
            std::optional<engine::KeyValueStore::Batch> batch;
            if (batched) batch.emplace(*store);
            for (int k = 0; k < 30; ++k)
                if (!store->SetString("counter" + std::to_string(k), value)) state.SkipWithError("write failed");
            // Committing is inside the timed loop, so the batched figure includes making the
            // thirty writes durable.
            if (batch && !batch->Commit()) state.SkipWithError("commit failed");
        }
        // Counted per key in both variants, so their rates compare directly.
        state.SetItemsProcessed(state.iterations() * 30);
    }
    std::filesystem::remove_all(dir);
}

void BM_ThirtyDefaults_OneSyncEach(benchmark::State& s) { ThirtyDefaults(s, false); }
void BM_ThirtyDefaults_OneBatch(benchmark::State& s) { ThirtyDefaults(s, true); }
BENCHMARK(BM_ThirtyDefaults_OneSyncEach)->UseRealTime();
BENCHMARK(BM_ThirtyDefaults_OneBatch)->UseRealTime();

void BM_Read2KB(benchmark::State& state) {
    // No file is involved: this is the cost of a read through the store without the disk.
    auto store = engine::KeyValueStore::OpenInMemory();
    store->SetString("userdata", std::string(2048, 'g'));
    for (auto _ : state) benchmark::DoNotOptimize(store->GetString("userdata"));
}
BENCHMARK(BM_Read2KB);

}  // namespace
