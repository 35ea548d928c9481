/*
 * Turns storage trouble into one localized text for the notice dialog. ShowNew reads the store's
 * open report, its write-failure count and the profile's kept records, lets ComposeStoreFaults and
 * Compose build the lines, and shows them when there is something not told before. The three g_
 * variables carry what was told from one call to the next; Reset clears them.
 */
#include "game/meta/NoticeCoreSaves.h"

#include "engine/storage/KeyValueStore.h"
#include "game/meta/NoticeCore.h"
#include "game/text/LocalizeCore.h"

namespace NoticeCoreSaves {
namespace {
constexpr int32_t kWholeKept = 440;
constexpr int32_t kPartKept = 441;
constexpr int32_t kNotCopied = 442;
constexpr int32_t kWhatProgress = 443;
constexpr int32_t kWhatSettings = 444;
constexpr int32_t kWhatSlots = 445;
constexpr int32_t kDataFile = 448;
constexpr int32_t kStoreMovedAside = 2900;
constexpr int32_t kStoreNotOpened = 2901;
constexpr int32_t kStoreWriteFailed = 2902;

size_t g_announced = 0;
bool g_openAnnounced = false;
bool g_writeAnnounced = false;

void ReplaceAll(std::string& s, const std::string& token, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that itself contains the token
    // is not expanded again and the loop ends.
    for (size_t p = s.find(token); p != std::string::npos; p = s.find(token, p + with.size())) s.replace(p, token.size(), with);
}

std::string What(const std::string& key) {
    if (key == "userdata") return LocalizeCore::Get(kWhatProgress);
    if (key == "settingdata") return LocalizeCore::Get(kWhatSettings);
    if (key == "LocalDataInfo") return LocalizeCore::Get(kWhatSlots);
    return "\"" + key + "\"";
}
}  // namespace

std::string Compose(const std::vector<ProfileStorage::KeptRecord>& kept, const std::string& dataFile) {
    std::string out;
    for (const auto& k : kept) {
        // An empty backupKey is tested first: without a copy the not-copied line is used whatever
        // `whole` says.
        std::string line = LocalizeCore::Get(k.backupKey.empty() ? kNotCopied : k.whole ? kWholeKept : kPartKept);
        ReplaceAll(line, "{what}", What(k.key));
        ReplaceAll(line, "{backup}", k.backupKey);
        if (!out.empty()) out += "\n";
        out += line;
    }
    // The data file is named once, below the record lines, and not at all when no record was
    // listed.
    if (out.empty() || dataFile.empty()) return out;
    std::string file = LocalizeCore::Get(kDataFile);
    ReplaceAll(file, "{file}", dataFile);
    return out + "\n" + file;
}

std::string ComposeStoreFaults(const StoreFaults& faults, const std::string& dataFile) {
    std::string out;
    auto add = [&](int32_t id, const std::string& file) {
        std::string line = LocalizeCore::Get(id);
        ReplaceAll(line, "{file}", file);
        if (!out.empty()) out += "\n";
        out += line;
    };
    if (faults.movedAside) add(kStoreMovedAside, faults.movedTo);
    if (faults.notOpened) add(kStoreNotOpened, dataFile);
    if (faults.writeFailed) add(kStoreWriteFailed, dataFile);
    return out;
}

bool ShowNew() {
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    const engine::StoreOpenReport& report = store.openReport();
    // An in-memory store has no file of its own to name.
    const std::string file = report.fallbackInMemory ? engine::KeyValueStore::DefaultPath() : store.path();
    StoreFaults faults;
    // The flag is set even when the report holds no fault, so later calls skip the open report
    // altogether.
    if (!g_openAnnounced) {
        g_openAnnounced = true;
        faults.movedAside = report.recovered;
        faults.movedTo = report.movedTo;
        faults.notOpened = report.fallbackInMemory;
    }
    // Write failures are not told for an in-memory store. While the count is 0 the flag stays
    // unset, so a failure that comes later is still told by a later call.
    if (!g_writeAnnounced && store.writeFailures() > 0 && !report.fallbackInMemory) {
        g_writeAnnounced = true;
        faults.writeFailed = true;
    }
    std::string text = ComposeStoreFaults(faults, file);

    const auto& all = ProfileStorage::KeptRecords();
    // The list was cleared under us: start over.
    if (g_announced > all.size()) g_announced = 0;
    if (g_announced < all.size()) {
        // g_announced counts the records told so far, from the front. With 2 told and 5 kept,
        // entries 2, 3 and 4 are copied and the count becomes 5.
        std::vector<ProfileStorage::KeptRecord> fresh(all.begin() + std::ptrdiff_t(g_announced), all.end());
        g_announced = all.size();
        const std::string kept = Compose(fresh, file);
        text = text.empty() ? kept : text + "\n" + kept;
    }
    if (text.empty()) return false;
    NoticeCore::Show(text);
    return true;
}

void Reset() {
    g_announced = 0;
    g_openAnnounced = false;
    g_writeAnnounced = false;
}

}  // namespace NoticeCoreSaves
