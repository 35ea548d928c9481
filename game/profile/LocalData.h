// The three save slots: small snapshots of a run in progress, stored whole
// under "LocalDataInfo". Owns the slot list and the run's slot binding; the
// run values come through CaptureRun. Never discards stored slots it could
// not read without keeping their text aside first.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/json/JsonFields.h"

struct LocalDataInfo {
    bool isSave = false;
    int32_t level = 0;
    int32_t rexp = 0;
    int32_t moveexp = 0;
    int32_t hpexp = 0;
    int32_t spawncount = 0;
    int32_t killcount = 0;
    std::vector<double> skillPower;
    int32_t Rolehp = 0;
    int32_t SLEVEL = 0;
    bool spawnboss = false;
    int32_t posx = 0;
    int32_t posz = 0;
    int32_t spawnindex = 0;
    std::vector<int32_t> atkexp;
    std::vector<int32_t> fspeedexp;
    std::vector<int32_t> changeexp;
    std::vector<int32_t> ammoexp;
    std::vector<int32_t> rangeexp;
};
LS_JSON_FIELDS(LocalDataInfo, isSave, level, rexp, moveexp, hpexp, spawncount, killcount, skillPower,
               Rolehp, SLEVEL, spawnboss, posx, posz, spawnindex, atkexp, fspeedexp, changeexp, ammoexp,
               rangeexp)

struct LocalDataBase {
    std::vector<LocalDataInfo> localDataInfos;
};
LS_JSON_FIELDS(LocalDataBase, localDataInfos)

class LocalData {
public:
    static constexpr int32_t kSlots = 3;

    static std::vector<LocalDataInfo> localDataInfos;
    // The slot bound to the current run, -1 for none.
    static int32_t loadDataIndex;
    // The slot a run was started from.
    static std::shared_ptr<const LocalDataInfo> readinfo;

    // Fills the run values of a snapshot: spawncount, killcount, skillPower,
    // SLEVEL, spawnboss, posx, posz. Set by the game's composition root.
    static std::function<void(LocalDataInfo&)> CaptureRun;

    // Reads the slots; always leaves exactly three.
    static void Init();
    // Snapshot of the run into slot `id` with isSave = `save`, then all slots
    // stored. False for a bad id or a refused write.
    static bool SaveData(int32_t id, bool save);
    static void PlayDie();
    // Slot `id`, or null outside 0..2.
    static const LocalDataInfo* GetLocalDataInfo(int32_t id);
};
