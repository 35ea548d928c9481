// Start-up cost of loading every table from the shipped content, and of a lookup.
#include <benchmark/benchmark.h>

#include "engine/core/Paths.h"
#include "game/tables/Table.h"

static void BM_TableInitShippedContent(benchmark::State& state) {
    engine::Paths::SetContentDir(LS_CONTENT_DIR);
    for (auto _ : state) {
        // Init reloads on every pass with no Clear in between, so later passes load over tables
        // that are already filled.
        const TableResult r = Table::Init();
        if (!r.ok) {
            state.SkipWithError(r.message.c_str());
            break;
        }
    }
    // Counted after the loop, from the last load, so counting adds nothing to the time.
    std::size_t rows = 0;
    for (const TableInfo& t : Table::All()) rows += t.Count();
    state.counters["rows"] = static_cast<double>(rows);
    Table::Clear();
}
BENCHMARK(BM_TableInitShippedContent)->Unit(benchmark::kMillisecond);

static void BM_LanguageFind(benchmark::State& state) {
    engine::Paths::SetContentDir(LS_CONTENT_DIR);
    // Loaded once, outside the timed loop, which then measures lookups alone.
    if (!Table::Init().ok) {
        state.SkipWithError("tables did not load");
        return;
    }
    int32_t id = 0;
    for (auto _ : state) {
        // Cycles through ids 1 to 500: a counter of 499 asks for 500, and 500 wraps to 1.
        benchmark::DoNotOptimize(LanguageTable::Find(1 + (id++ % 500)));
    }
    Table::Clear();
}
BENCHMARK(BM_LanguageFind);
