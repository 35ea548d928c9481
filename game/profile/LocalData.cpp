#include "game/profile/LocalData.h"

#include "engine/core/Log.h"
#include "engine/json/JsonMapper.h"
#include "engine/storage/KeyValueStore.h"
#include "game/profile/ProfileStorage.h"

std::vector<LocalDataInfo> LocalData::localDataInfos;
int32_t LocalData::loadDataIndex = -1;
std::shared_ptr<const LocalDataInfo> LocalData::readinfo;
std::function<void(LocalDataInfo&)> LocalData::CaptureRun;

namespace {
const char* kKey = "LocalDataInfo";
// Set while the stored slots could not be read nor copied aside.
bool g_saveBlocked = false;
// The stored list when it holds slots past the third or members this game
// does not know: both are written back untouched.
std::string g_unknownSource;
std::vector<engine::json::Tree> g_slotsPastLast;
}  // namespace

void LocalData::Init() {
    localDataInfos.clear();
    g_saveBlocked = false;
    g_slotsPastLast.clear();
    LocalDataBase stored;
    auto outcome = ProfileStorage::LoadRecord(kKey, stored);
    g_unknownSource = ProfileStorage::UnknownSource(outcome, stored);
    if (outcome.state == ProfileStorage::LoadState::Loaded) localDataInfos = std::move(stored.localDataInfos);
    if (outcome.state == ProfileStorage::LoadState::Unprotected) g_saveBlocked = true;
    // The panel and the saver index slots 0..2 directly; later ones (a newer
    // game's) are kept as they were stored and written back after them.
    if (localDataInfos.size() > size_t(kSlots)) {
        engine::Log::Warning("LocalDataInfo: " + std::to_string(localDataInfos.size()) +
                             " slots stored; showing the first 3 and keeping the rest");
        localDataInfos.resize(size_t(kSlots));
        const auto list = outcome.stored.find("localDataInfos");
        if (list != outcome.stored.end() && list->is_array())
            for (size_t i = size_t(kSlots); i < list->size(); ++i) g_slotsPastLast.push_back((*list)[i]);
    }
    while (localDataInfos.size() < size_t(kSlots)) localDataInfos.push_back(LocalDataInfo{});
}

bool LocalData::SaveData(int32_t id, bool save) {
    if (id < 0 || id >= kSlots) {
        engine::Log::Error("save slot " + std::to_string(id) + " does not exist");
        return false;
    }
    if (localDataInfos.size() != size_t(kSlots)) Init();
    LocalDataInfo slot;
    if (CaptureRun) CaptureRun(slot);
    slot.isSave = save;
    slot.level = slot.rexp = slot.moveexp = slot.hpexp = slot.Rolehp = slot.spawnindex = 0;
    slot.atkexp.clear();
    slot.fspeedexp.clear();
    slot.changeexp.clear();
    slot.ammoexp.clear();
    slot.rangeexp.clear();
    localDataInfos[size_t(id)] = std::move(slot);
    if (g_saveBlocked) {
        engine::Log::Error("save slots not stored: the stored slots could not be read or copied aside");
        return false;
    }
    engine::json::Tree tree = ProfileStorage::WithUnknown(LocalDataBase{localDataInfos}, g_unknownSource);
    for (const engine::json::Tree& slot : g_slotsPastLast) tree["localDataInfos"].push_back(slot);
    return ProfileStorage::Store().SetString(kKey, engine::json::Dump(tree));
}

void LocalData::PlayDie() {
    if (loadDataIndex >= 0) SaveData(loadDataIndex, false);
}

const LocalDataInfo* LocalData::GetLocalDataInfo(int32_t id) {
    if (id < 0 || size_t(id) >= localDataInfos.size()) return nullptr;
    return &localDataInfos[size_t(id)];
}
