// What the effect rules did in this run, per EffectCfg row: how many casts
// fired and how many targets their applications reached (each application
// counts every enemy it changed, or the hero once when he stood inside).
// For the state snapshot and balance checks; never read by play.
#pragma once
#include <cstdint>
#include <map>

namespace EffectStats {
struct Counts {
    int64_t casts = 0;
    int64_t targets = 0;
};
// Makes the row's entry ahead (when an enemy that casts it is made), so its
// first cast in a fight does not allocate.
void Prepare(int32_t id);
void CountCast(int32_t id);
void CountTargets(int32_t id, int64_t n);
// Every row prepared or counted; rows nothing was counted for read zero.
const std::map<int32_t, Counts>& All();
// A new run starts from nothing.
void Clear();
}  // namespace EffectStats
