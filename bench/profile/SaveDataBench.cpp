// One save point: the whole profile written durably, as a seasoned player's
// record (eight talent slots, many task counters). The rate is saves/s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/json/JsonMapper.h"
#include "engine/storage/KeyValueStore.h"
#include "game/profile/UserData.h"

namespace {

void FillSeasonedProfile(UserData& u) {
    TalentData t;
    // OpenCount matches the eight entries in each of the four lists below; keep them the same
    // length when changing the sample.
    t.OpenCount = 8;
    t.TalentIdList = {1, 4, 7, 2, 9, 12, 3, 5};
    t.TalentIndexList = {29, 3, 17, 8, 22, 0, 11, 26};
    t.IsChange = {true, false, true, true, false, true, true, true};
    t.TalentQualiList = std::vector<bool>(8, true);
    t.LockTalentCount = 2;
    u.SetPlayerProperty(t);
    WeaponData w;
    w.WeaponIdList = {1, 2, 3, 4, 5, 6, 7, 8};
    w.UseWeaponList = {5};
    u.SetPlayerWeapon(w);
    // 41 tasks, from "1_0" = 1000 to "1_40" = 1040.
    for (int i = 0; i <= 40; ++i) u.PlayerTask().TaskDic["1_" + std::to_string(i)] = 1000 + i;
    for (int i = 0; i < 30; ++i) u.PlayerTask().LastShowTask.push_back(i);
}

void BM_SaveDataDurable(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "ls-bench-XXXXXX").string();
    // mkdtemp writes the real name over the X's in dir itself, so the store path and the final
    // removal use the created directory. The store is opened only if that succeeded.
    if (!mkdtemp(dir.data()) || !engine::KeyValueStore::OpenInstance(dir + "/store.db")) {
        state.SkipWithError("no store");
        return;
    }
    {
        // The inner block ends the profile's life before the store under it is replaced.
        UserData u;
        u.OnCreate();
        FillSeasonedProfile(u);
        state.counters["record_bytes"] = double(engine::json::ToJsonText(u.BuildRecord()).size());
        uint64_t gold = 0;
        for (auto _ : state) {
            // The amount differs on each pass, so every save has something new to write.
            u.SetGold(++gold);  // a save point: the whole record, durably
        }
        state.SetItemsProcessed(state.iterations());
        u.OnDestroy();
    }
    // Puts an in-memory store in place of the file-backed one before its directory is deleted, and
    // leaves later benchmarks a working instance.
    engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveDataDurable)->UseRealTime();

void BM_BuildAndSerialiseRecord(benchmark::State& state) {
    // With the store in memory and no save in the loop, only building the record and turning it
    // into text is timed.
    engine::KeyValueStore::SetInstance(engine::KeyValueStore::OpenInMemory());
    UserData u;
    u.OnCreate();
    FillSeasonedProfile(u);
    for (auto _ : state) benchmark::DoNotOptimize(engine::json::ToJsonText(u.BuildRecord()));
    u.OnDestroy();
}
BENCHMARK(BM_BuildAndSerialiseRecord);

}  // namespace
