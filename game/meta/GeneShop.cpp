/*
 * Runs the talent slots: opening, locking and rerolling them, with a daily allowance of free
 * rerolls. The state lives in the profile's TalentData, whose lists share the slot as index, with
 * OpenCount telling how many slots are in use. Paid actions pass their change to ShopCore::Buy as
 * a callback; free ones apply it, save, and then count the use. RefreshAll and RerollValue take
 * the caller's word on which applies, so NextStep has to be asked first.
 */
#include "game/meta/GeneShop.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/meta/ShopCore.h"
#include "game/profile/ProfileHooks.h"
#include "game/profile/ProfileRecords.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

namespace GeneShop {

namespace {

// Anything that is not wholly a positive number reads as 0.
int32_t ReadCount(UserData& u, const char* key) {
    const std::string text = u.GetData(key);
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && ptr == text.data() + text.size() && v > 0 ? v : 0;
}

const char* CountKey(RerollKind kind) { return kind == RerollKind::All ? kFreeRefreshAllKey : kFreeValueKey; }
const char* HintKey(RerollKind kind) { return kind == RerollKind::All ? kRefreshAllHintKey : kValueHintKey; }
int32_t DiscountOf(RerollKind kind) {
    return kind == RerollKind::All ? ShopCore::kRefreshAllHalf : ShopCore::kValueRerollHalf;
}

// A game left open past midnight starts the new day's free uses too; only
// the day of the month is compared, as at start-up.
void ResetIfNewDay(UserData& u) {
    const std::string today = std::to_string(ProfileCalls::Now().Day());
    const std::string stamp = u.GetData(kFreeDateKey);
    // The stamp is not moved here; UseFree writes it. Until the day's first free use, each call
    // with an old stamp clears the counters again.
    if (stamp == today || stamp == "0") return;
    for (const char* key : {kFreeRefreshAllKey, kFreeValueKey, kRefreshAllHintKey, kValueHintKey})
        u.SetData(key, "0");
}

void UseFree(UserData& u, RerollKind kind) {
    // The reset must see the old stamp. Stamping first would make yesterday's count pass for
    // today's.
    ResetIfNewDay(u);
    u.SetData(CountKey(kind), std::to_string(ReadCount(u, CountKey(kind)) + 1));
    u.SetData(kFreeDateKey, std::to_string(ProfileCalls::Now().Day()));
}

// A false entry in IsChange is a locked slot. Only open slots count: with OpenCount 3 and {true,
// false, true, false} the result is 1.
void RecountLocks(TalentData& t) {
    const auto end = t.IsChange.begin() + std::min<ptrdiff_t>(t.OpenCount, ptrdiff_t(t.IsChange.size()));
    t.LockTalentCount = int32_t(std::count(t.IsChange.begin(), end, false));
}

// Past the end the value is appended, so it lands on the given slot only if the slot is no greater
// than the list's size. Slots therefore have to be filled in order.
template <class T>
void Put(std::vector<T>& list, int32_t slot, T value) {
    if (slot < int32_t(list.size()))
        list[size_t(slot)] = value;
    else
        list.push_back(value);
}

bool IsOpen(const TalentData& t, int32_t slot) {
    return slot >= 0 && slot < t.OpenCount && slot < int32_t(t.TalentIdList.size());
}

}  // namespace

// Slots open strictly in order. With OpenCount 2, slots 0 and 1 are open, slot 2 is buyable if its
// TalentQualiList entry is set, and slot 3 is unavailable even if granted.
SlotState StateOf(const TalentData& t, int32_t slot) {
    if (slot < 0 || slot >= kSlots) return SlotState::Unavailable;
    if (slot < t.OpenCount) return SlotState::Open;
    const bool granted = slot < int32_t(t.TalentQualiList.size()) && t.TalentQualiList[size_t(slot)];
    return slot == t.OpenCount && granted ? SlotState::Buyable : SlotState::Unavailable;
}

const Talent* TalentOf(const TalentData& t, int32_t slot) {
    return IsOpen(t, slot) ? TalentTable::Find(t.TalentIdList[size_t(slot)]) : nullptr;
}

double AmountOf(const TalentData& t, int32_t slot) {
    const Talent* row = TalentOf(t, slot);
    if (!row || slot >= int32_t(t.TalentIndexList.size())) return 0;
    const int32_t index = t.TalentIndexList[size_t(slot)];
    if (index < 0 || index >= int32_t(row->Increase.size())) return 0;
    // Increase holds factors, and the amount is the part above 1: a factor of 1.25 gives 0.25.
    return row->Increase[size_t(index)] - 1;
}

// A weighted draw in which a kRogueTalentType row already held in some slot, the rerolled one
// included, takes no part. With weights 10, 20 and 30 and the second row left out, the totals are
// 10 and 40, and a draw of 15 picks the third row. Returns 0 when no row is eligible.
int32_t RollTalentId(const TalentData& t) {
    std::vector<const Talent*> eligible;
    std::vector<float> totals;
    float total = 0;
    for (const Talent& row : TalentTable::list) {
        const bool held = std::find(t.TalentIdList.begin(), t.TalentIdList.end(), row.Id) != t.TalentIdList.end();
        if (row.Type == kRogueTalentType && held) continue;
        total += float(row.Probability);
        eligible.push_back(&row);
        totals.push_back(total);
    }
    if (eligible.empty()) return 0;
    const float r = engine::Random::Range(0.0f, total);
    for (size_t i = 0; i < eligible.size(); ++i)
        if (totals[i] > r) return eligible[i]->Id;
    // A draw landing exactly on the total takes the last row.
    return eligible.back()->Id;
}

// IncreaseProb already holds running bounds, unlike Talent's Probability, so nothing is summed:
// with bounds 50, 80 and 100, a draw of 60 gives index 1.
int32_t RollValueIndex(const Talent& talent) {
    const auto& bounds = talent.IncreaseProb;
    if (bounds.empty()) return 0;
    const float r = engine::Random::Range(0.0f, float(bounds.back()));
    int32_t index = 0;
    for (size_t k = 0; k < bounds.size(); ++k)
        if (float(bounds[k]) > r) {
            index = int32_t(k);
            break;
        }
    // The two lists may differ in length, so the index is held to the last entry of Increase.
    const int32_t last = talent.Increase.empty() ? 0 : int32_t(talent.Increase.size()) - 1;
    return std::min(index, last);
}

void RollValue(TalentData& t, int32_t slot) {
    const Talent* row = slot < int32_t(t.TalentIdList.size()) ? TalentTable::Find(t.TalentIdList[size_t(slot)]) : nullptr;
    Put(t.TalentIndexList, slot, row ? RollValueIndex(*row) : 0);
}

// The id has to be stored first, because RollValue reads it back to find the talent's own bounds.
void RollSlot(TalentData& t, int32_t slot) {
    Put(t.TalentIdList, slot, RollTalentId(t));
    RollValue(t, slot);
}

int32_t OpenSlotStoreId(const TalentData& t) { return t.OpenCount + 1; }
// The store row moves up with the locks: none uses the first refresh row, two locks the third.
int32_t RefreshAllStoreId(const TalentData& t) { return ShopCore::kFirstRefreshAllRow + t.LockTalentCount; }

// With every open slot locked there is nothing to reroll.
bool RefreshAllOffered(const TalentData& t) { return t.OpenCount > 0 && t.LockTalentCount != t.OpenCount; }

bool ValueRerollOffered(const TalentData& t, int32_t slot) {
    const Talent* row = TalentOf(t, slot);
    return row && row->Type != kRogueTalentType;
}

bool OpenNextSlot() {
    UserData* u = UserData::instance;
    if (!u) return false;
    TalentData& t = u->PlayerProperty();
    const int32_t slot = t.OpenCount;
    if (StateOf(t, slot) != SlotState::Buyable) return false;
    // OpenCount goes up first so that RecountLocks, run last, covers the new slot, which starts
    // unlocked.
    return ShopCore::Buy(OpenSlotStoreId(t), [&t, slot] {
        t.OpenCount = slot + 1;
        Put(t.IsChange, slot, true);
        RollSlot(t, slot);
        RecountLocks(t);
    });
}

bool ToggleLock(int32_t slot) {
    UserData* u = UserData::instance;
    if (!u) return false;
    TalentData& t = u->PlayerProperty();
    if (!IsOpen(t, slot)) return false;
    // Slots without an entry count as unlocked, so they are filled with true before the flip.
    if (slot >= int32_t(t.IsChange.size())) t.IsChange.resize(size_t(slot) + 1, true);
    t.IsChange[size_t(slot)] = !t.IsChange[size_t(slot)];
    RecountLocks(t);
    u->SaveData();
    return true;
}

int32_t FreeUsesToday(RerollKind kind) {
    UserData* u = UserData::instance;
    if (!u) return 0;
    ResetIfNewDay(*u);
    return ReadCount(*u, CountKey(kind));
}

// Free uses come first, then the half-price hint until MarkHintShown is called, then the paid way.
// FreeUsesToday also clears the hint flags on a new day, so it must run before they are read.
RerollStep NextStep(RerollKind kind) {
    if (FreeUsesToday(kind) < kFreeUsesPerDay) return RerollStep::Free;
    UserData* u = UserData::instance;
    if (u && u->GetData(HintKey(kind)) == "0" && !ShopCore::HalfPriceToday(DiscountOf(kind)))
        return RerollStep::HalfPriceHint;
    return RerollStep::Paid;
}

void MarkHintShown(RerollKind kind) {
    if (UserData* u = UserData::instance) u->SetData(HintKey(kind), "1");
}

bool RefreshAll(bool free) {
    UserData* u = UserData::instance;
    if (!u) return false;
    TalentData& t = u->PlayerProperty();
    if (!RefreshAllOffered(t)) return false;
    // Locked slots keep their talent. Slots are rolled one after another, each seeing the ids
    // already placed, so one pass cannot put the same kRogueTalentType talent in two slots.
    auto reroll = [&t] {
        for (int32_t i = 0; i < t.OpenCount && i < int32_t(t.IsChange.size()); ++i)
            if (t.IsChange[size_t(i)]) RollSlot(t, i);
    };
    if (!free) return ShopCore::Buy(RefreshAllStoreId(t), reroll);
    reroll();
    u->SaveData();
    // Counted only once the reroll is done and saved; the early returns above use up no free turn.
    UseFree(*u, RerollKind::All);
    return true;
}

bool RerollValue(int32_t slot, bool free) {
    UserData* u = UserData::instance;
    if (!u) return false;
    TalentData& t = u->PlayerProperty();
    if (!ValueRerollOffered(t, slot)) return false;
    // Rolls only the value index; the slot keeps its talent.
    auto reroll = [&t, slot] { RollValue(t, slot); };
    if (!free) return ShopCore::Buy(ShopCore::kValueRerollRow, reroll);
    reroll();
    u->SaveData();
    UseFree(*u, RerollKind::Value);
    return true;
}

}  // namespace GeneShop
