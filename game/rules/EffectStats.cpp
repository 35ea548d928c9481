#include "game/rules/EffectStats.h"

namespace EffectStats {
namespace {
std::map<int32_t, Counts>& Table() {
    static std::map<int32_t, Counts> t;
    return t;
}
}  // namespace

void Prepare(int32_t id) { Table().try_emplace(id); }
void CountCast(int32_t id) { ++Table()[id].casts; }
void CountTargets(int32_t id, int64_t n) { Table()[id].targets += n; }
const std::map<int32_t, Counts>& All() { return Table(); }
// Zeroed rather than erased: the entries stay for the next run's casts.
void Clear() {
    for (auto& [id, c] : Table()) c = {};
}
}  // namespace EffectStats
