#include "game/rules/EffectStats.h"

namespace EffectStats {
namespace {
std::map<int32_t, Counts>& Table() {
    static std::map<int32_t, Counts> t;
    return t;
}
}  // namespace

void CountCast(int32_t id) { ++Table()[id].casts; }
void CountTargets(int32_t id, int64_t n) { Table()[id].targets += n; }
const std::map<int32_t, Counts>& All() { return Table(); }
void Clear() { Table().clear(); }
}  // namespace EffectStats
