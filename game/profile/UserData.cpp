#include "game/profile/UserData.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/json/JsonMapper.h"
#include "engine/storage/KeyValueStore.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/ProfileStorage.h"
#include "game/tables/Table.h"

UserData* UserData::instance = nullptr;

namespace {

const char* kUserdataKey = "userdata";
constexpr size_t kTalentSlots = 8;
constexpr size_t kGuides = 4;

std::optional<int64_t> ParseInt(const std::string& s) {
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

bool Contains(const std::vector<int32_t>& list, int32_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

bool IsWeaponId(int32_t id) { return id >= 1 && (WeaponTable::list.empty() || WeaponTable::Find(id)); }

uint64_t Saturate(uint64_t value, int64_t delta) {
    if (delta >= 0) {
        uint64_t d = uint64_t(delta);
        return value > UINT64_MAX - d ? UINT64_MAX : value + d;
    }
    uint64_t d = uint64_t(-(delta + 1)) + 1;
    return value < d ? 0 : value - d;
}

}  // namespace

// ---------------------------------------------------------------- creation

void UserData::OnCreate() {
    instance = this;
    const auto& store = ProfileStorage::Store();
    const auto& report = store.openReport();
    if (report.fallbackInMemory)
        ProfileStorage::AddNotice("The save file could not be opened; progress will not be kept after this run.");
    if (report.recovered)
        ProfileStorage::AddNotice("The save file could not be read and was kept as \"" + report.movedTo +
                                  "\"; a new one was started.");
    // A first start writes the record and every daily counter: one disk sync
    // for all of them instead of one each.
    engine::KeyValueStore::Batch batch(ProfileStorage::Store());
    InitData();
    ClearTryWeapon();
    RefreshAd();
    batch.Commit();
}

void UserData::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UserData::FillTalentQualiList() {
    auto& quali = m_PlayerProperty.TalentQualiList;
    if (!quali.empty()) return;
    for (size_t i = 0; i < kTalentSlots; ++i) quali.push_back(i < 6);
}

void UserData::InitData() {
    m_SaveBlocked = false;
    m_UnknownSource.clear();
    Userdata record;
    auto outcome = ProfileStorage::LoadRecord(kUserdataKey, record);
    m_UnknownSource = ProfileStorage::UnknownSource(outcome, record);
    switch (outcome.state) {
        case ProfileStorage::LoadState::Missing:
            FillTalentQualiList();
            SaveData();
            return;
        case ProfileStorage::LoadState::Unreadable:
            // The old text is safe under its backup key; this is a new profile.
            FillTalentQualiList();
            SaveData();
            return;
        case ProfileStorage::LoadState::Unprotected:
            m_SaveBlocked = true;
            FillTalentQualiList();
            return;
        case ProfileStorage::LoadState::Loaded:
            break;
    }
    m_Gold = record.Gold;
    m_Diamond = record.Diamond;
    if (record.PlayerProperty) m_PlayerProperty = *record.PlayerProperty;
    if (record.PlayerWeapon) m_PlayerWeapon = *record.PlayerWeapon;
    m_AgreePrivacy = record.AgreePrivacy;
    m_ShowedGuide = record.ShowedGuide;
    FillTalentQualiList();
    if (m_PlayerWeapon.UseWeaponList.size() >= 2) m_PlayerWeapon.UseWeaponList = {1};
    m_SignInData = record.SignInData ? *record.SignInData : ::SignInData{};
    if (record.PlayerTask) m_PlayerTask = *record.PlayerTask;
    RepairLoaded();
}

// Values that later code indexes or divides by are made sound here; each
// repair is logged and the rest of the record is kept as it was.
void UserData::RepairLoaded() {
    auto repaired = [](const std::string& what) { engine::Log::Warning("userdata: " + what); };

    auto& owned = m_PlayerWeapon.WeaponIdList;
    std::vector<int32_t> cleanOwned;
    for (int32_t id : owned)
        if (IsWeaponId(id) && !Contains(cleanOwned, id)) cleanOwned.push_back(id);
    if (cleanOwned.empty()) cleanOwned.push_back(1);
    if (cleanOwned != owned) {
        repaired("owned weapons repaired");
        owned = cleanOwned;
    }
    if (m_PlayerWeapon.UseWeaponList.empty()) {
        repaired("no equipped weapon; equipping weapon 1");
        m_PlayerWeapon.UseWeaponList = {owned.front()};
    }

    TalentData& t = m_PlayerProperty;
    int32_t open = std::clamp<int32_t>(t.OpenCount, 0, int32_t(kTalentSlots));
    open = std::min<int32_t>(open, int32_t(std::min(t.TalentIdList.size(), t.TalentIndexList.size())));
    if (open != t.OpenCount) repaired("talent slots opened " + std::to_string(t.OpenCount) + " -> " +
                                      std::to_string(open));
    t.OpenCount = open;
    t.TalentIdList.resize(size_t(open));
    t.TalentIndexList.resize(size_t(open));
    t.IsChange.resize(size_t(open), true);
    for (size_t i = 0; i < size_t(open); ++i) {
        int32_t& index = t.TalentIndexList[i];
        int32_t limit = INT32_MAX;
        if (const Talent* row = TalentTable::Find(t.TalentIdList[i]))
            limit = row->Increase.empty() ? 0 : int32_t(row->Increase.size()) - 1;
        int32_t fixed = std::clamp(index, 0, limit);
        if (fixed != index) {
            repaired("talent slot " + std::to_string(i) + " value index " + std::to_string(index) + " -> " +
                     std::to_string(fixed));
            index = fixed;
        }
    }
    for (size_t i = t.TalentQualiList.size(); i < kTalentSlots; ++i) t.TalentQualiList.push_back(i < 6);
    t.LockTalentCount = int32_t(std::count(t.IsChange.begin(), t.IsChange.end(), false));

    if (m_ShowedGuide.size() < kGuides) m_ShowedGuide.resize(kGuides, false);
    int32_t days = std::clamp(m_SignInData.SignInDays, 0, 7);
    if (days != m_SignInData.SignInDays) {
        repaired("sign-in days " + std::to_string(m_SignInData.SignInDays) + " -> " + std::to_string(days));
        m_SignInData.SignInDays = days;
    }
    for (auto& [key, count] : m_PlayerTask.TaskDic) {
        if (count < 0) {
            repaired("task counter " + key + " was negative");
            count = 0;
        }
    }
}

void UserData::LendWeapon(int32_t id) {
    auto& use = m_PlayerWeapon.UseWeaponList;
    const int32_t current = use.empty() ? 0 : use.front();
    // A second trial on top of the first keeps the owned weapon of before both.
    if (Contains(m_PlayerWeapon.WeaponIdList, current)) m_WeaponBeforeTrial = current;
    if (use.empty())
        use.push_back(id);
    else
        use.front() = id;
}

void UserData::ClearTryWeapon() {
    auto& use = m_PlayerWeapon.UseWeaponList;
    const auto& owned = m_PlayerWeapon.WeaponIdList;
    const int32_t before = m_WeaponBeforeTrial;
    m_WeaponBeforeTrial = 0;
    // Every unowned entry goes, not only listed trial weapons: a weapon lent
    // in a run is never on the shop's trial list.
    for (auto& id : use) {
        if (Contains(owned, id)) continue;
        // The weapon the player had chosen before trying one comes back first.
        int32_t replacement = before > 0 && Contains(owned, before) && !Contains(use, before) ? before : 0;
        if (replacement == 0)
            for (int32_t candidate : {1, 2, 3})
                if (!Contains(use, candidate) && Contains(owned, candidate)) {
                    replacement = candidate;
                    break;
                }
        if (replacement == 0)
            for (int32_t candidate : owned)
                if (!Contains(use, candidate)) {
                    replacement = candidate;
                    break;
                }
        if (replacement == 0) replacement = owned.empty() ? 1 : owned.front();
        id = replacement;
        SaveData();
    }
    if (ProfileHooks::TryUseList) ProfileHooks::TryUseList->clear();
}

void UserData::RefreshAd() {
    const int today = ProfileCalls::Now().Day();
    const std::string todayText = std::to_string(today);
    for (int32_t id = 1; id <= int32_t(AdsTable::list.size()); ++id) {
        const Ads* row = AdsTable::Find(id);
        if (!row) continue;
        if (ParseInt(GetData(row->Name + "Days")) != today) {
            SetData(row->Name, "0");
            SetData(row->Name + "Days", todayText);
        }
    }
    if (ParseInt(GetData("免费重随日期")) != today) {
        for (const char* key : {"免费重随数值", "免费重随能力", "当日重随能力vip", "当日重随数值vip"}) SetData(key, "0");
    }
}

void UserData::TaskShow() {
    auto& shown = m_PlayerTask.LastShowTask;
    for (int32_t id = 1; id <= int32_t(AchievementTable::list.size()); ++id) {
        const Achievement* row = AchievementTable::Find(id);
        if (!row) continue;
        const std::string key = std::to_string(row->Type) + "_" + std::to_string(row->MonsterType);
        auto it = m_PlayerTask.TaskDic.find(key);
        if (it == m_PlayerTask.TaskDic.end()) {
            m_PlayerTask.TaskDic[key] = 0;
            continue;
        }
        if (it->second >= row->quantity && !Contains(shown, id - 1)) {
            shown.push_back(id - 1);
            if (row->Type == 1) ProfileCalls::PlaySound(101, true);
            ProfileCalls::Broadcast("TaskShow", id);
        }
    }
}

// ---------------------------------------------------------------- saving

Userdata UserData::BuildRecord() const {
    Userdata r;
    r.Gold = m_Gold;
    r.Diamond = m_Diamond;
    r.PlayerProperty = m_PlayerProperty;
    r.PlayerWeapon = m_PlayerWeapon;
    r.PlayerTask = m_PlayerTask;
    r.TaskDic = std::nullopt;
    r.SignInData = m_SignInData;
    r.AgreePrivacy = m_AgreePrivacy;
    r.ShowedGuide = m_ShowedGuide;
    return r;
}

bool UserData::SaveData() {
    if (m_SaveBlocked) {
        engine::Log::Error("userdata not saved: the stored record could not be read or copied aside");
        return false;
    }
    const engine::json::Tree tree = ProfileStorage::WithUnknown(BuildRecord(), m_UnknownSource);
    return ProfileStorage::Store().SetString(kUserdataKey, engine::json::Dump(tree));
}

// ---------------------------------------------------------------- currencies

void UserData::ShowCurrency(const std::vector<std::function<void(const std::string&)>>& labels,
                            uint64_t value) {
    if (ProfileHooks::ShopHubExists && ProfileHooks::ShopHubExists()) {
        const std::string text = std::to_string(value);
        for (const auto& label : labels)
            if (label) label(text);
    }
    ProfileCalls::Broadcast("RefreshCurrency");
}

void UserData::SetGold(uint64_t value) {
    m_Gold = value;
    SaveData();
    ShowCurrency(m_GoldTextList, value);
}

void UserData::SetDiamond(uint64_t value) {
    m_Diamond = value;
    SaveData();
    ShowCurrency(m_DiaTextList, value);
}

bool UserData::Purchase(uint64_t gold, uint64_t diamonds, const std::function<void()>& change) {
    if (m_Gold < gold || m_Diamond < diamonds) return false;
    m_Gold -= gold;
    m_Diamond -= diamonds;
    if (change) change();
    SaveData();
    ShowCurrency(m_GoldTextList, m_Gold);
    ShowCurrency(m_DiaTextList, m_Diamond);
    return true;
}

void UserData::AddGold(int64_t delta) { SetGold(Saturate(m_Gold, delta)); }
void UserData::AddDiamond(int64_t delta) { SetDiamond(Saturate(m_Diamond, delta)); }

// ---------------------------------------------------------------- string store

std::string UserData::GetData(const std::string& key) {
    auto& store = ProfileStorage::Store();
    if (auto v = store.GetString(key)) return *v;
    store.SetString(key, "0");
    return "0";
}

void UserData::SetData(const std::string& key, const std::string& value) {
    ProfileStorage::Store().SetString(key, value);
}

int32_t UserData::AdCount() {
    const std::string text = GetData("adcount");
    auto v = ParseInt(text);
    if (!v || *v < 0 || *v > INT32_MAX) {
        engine::Log::Warning("adcount \"" + text + "\" is not a count; reading 0");
        return 0;
    }
    return int32_t(*v);
}

void UserData::SetAdCount(int32_t value) {
    m_AdCount = value;
    SetData("adcount", std::to_string(value));
}

const Ads* UserData::GetAds(int32_t type) {
    const Ads* found = nullptr;
    for (const Ads& row : AdsTable::list)
        if (row.Taype == type) found = &row;
    return found;
}

int32_t UserData::AdBoostQuantity(int32_t type) {
    const Ads* row = GetAds(type);
    if (!row) return 0;
    return GetData(row->Name) != "0" ? row->Quantity : 0;
}
