// The genes between runs: the eight talent slots of the profile, their
// random rolls, opening, locking, refresh-all and single-value re-rolls with
// the daily free uses. The gene page and the autoplayer both act through
// here; every change ends in one save of the profile (paid ones through
// ShopCore::Buy). Static; the state is the profile and its daily counters.
#pragma once
#include <cstdint>

struct Talent;
struct TalentData;

namespace GeneShop {

inline constexpr int32_t kSlots = 8;
inline constexpr int32_t kFreeUsesPerDay = 5;
// A talent of this type may be held once and has no single-value re-roll.
inline constexpr int32_t kRogueTalentType = 12;

// Daily counter keys of the profile's string store.
inline constexpr const char* kFreeRefreshAllKey = "免费重随能力";
inline constexpr const char* kFreeValueKey = "免费重随数值";
inline constexpr const char* kFreeDateKey = "免费重随日期";
inline constexpr const char* kRefreshAllHintKey = "当日重随能力vip";
inline constexpr const char* kValueHintKey = "当日重随数值vip";

enum class SlotState { Unavailable, Buyable, Open };
SlotState StateOf(const TalentData& t, int32_t slot);
// Row of the slot's talent, or null.
const Talent* TalentOf(const TalentData& t, int32_t slot);
// The slot's amount (Increase[index] - 1), 0 for no talent.
double AmountOf(const TalentData& t, int32_t slot);

// A weighted draw over the Talent rows the slot may hold; 0 for none.
int32_t RollTalentId(const TalentData& t);
// A value index by the talent's cumulative bounds; 0 when none exceeds the draw.
int32_t RollValueIndex(const Talent& talent);
// New talent and value for `slot` (appended when slot == the list length).
void RollSlot(TalentData& t, int32_t slot);
void RollValue(TalentData& t, int32_t slot);

// Store row of the next slot, of refresh-all at the current locked count.
int32_t OpenSlotStoreId(const TalentData& t);
int32_t RefreshAllStoreId(const TalentData& t);
// Refresh-all is offered: some slot is open and not every open one is locked.
bool RefreshAllOffered(const TalentData& t);
bool ValueRerollOffered(const TalentData& t, int32_t slot);

// Buys and rolls the next slot. False when it is not buyable or too dear.
bool OpenNextSlot();
// Locks or unlocks an open slot; recounts the locked slots and saves.
bool ToggleLock(int32_t slot);

// What tapping a re-roll does now: a free use, the one-a-day half-price
// hint (nothing bought), or the purchase dialog.
enum class RerollKind { All, Value };
enum class RerollStep { Free, HalfPriceHint, Paid };
int32_t FreeUsesToday(RerollKind kind);
RerollStep NextStep(RerollKind kind);
// Records the hint as shown today.
void MarkHintShown(RerollKind kind);

// Refresh-all: every unlocked open slot gets a new talent and value. Free
// uses count today's use; paid ones go through ShopCore::Buy. False when
// not offered, or when paying and short.
bool RefreshAll(bool free);
// A new value for one open slot, free or paid as above.
bool RerollValue(int32_t slot, bool free);

}  // namespace GeneShop
