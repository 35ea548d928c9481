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

size_t g_announced = 0;

void ReplaceAll(std::string& s, const std::string& token, const std::string& with) {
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
        std::string line = LocalizeCore::Get(k.backupKey.empty() ? kNotCopied : k.whole ? kWholeKept : kPartKept);
        ReplaceAll(line, "{what}", What(k.key));
        ReplaceAll(line, "{backup}", k.backupKey);
        if (!out.empty()) out += "\n";
        out += line;
    }
    if (out.empty() || dataFile.empty()) return out;
    std::string file = LocalizeCore::Get(kDataFile);
    ReplaceAll(file, "{file}", dataFile);
    return out + "\n" + file;
}

bool ShowNew() {
    const auto& all = ProfileStorage::KeptRecords();
    // The list was cleared under us: start over.
    if (g_announced > all.size()) g_announced = 0;
    if (g_announced == all.size()) return false;
    std::vector<ProfileStorage::KeptRecord> fresh(all.begin() + std::ptrdiff_t(g_announced), all.end());
    g_announced = all.size();
    NoticeCore::Show(Compose(fresh, engine::KeyValueStore::Instance().path()));
    return true;
}

void Reset() { g_announced = 0; }

}  // namespace NoticeCoreSaves
