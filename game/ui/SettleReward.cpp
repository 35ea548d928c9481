/*
 * Turns a run's results into reward amounts. Addition and TalentAddition yield multipliers that
 * start from 1, BaseDiamonds and HighDiamonds total the per-level amounts through SumFirst, and
 * Gold and Diamonds multiply the parts they are given. Nothing is kept between calls.
 */
#include "game/ui/SettleReward.h"

#include <algorithm>

#include "game/profile/ProfileRecords.h"
#include "game/tables/Table.h"

engine::Decimal SettleReward::Addition(const std::vector<const Account*>& rows, double value) {
    // Each match replaces the one before, so list order decides. With Quantity 0, 10 and 20, a
    // value of 20 takes the row of 10, because the comparison is strict.
    engine::Decimal m = 1;
    for (const Account* row : rows)
        if (row && double(row->Quantity) < value) m = engine::Decimal::FromDouble(row->Multiple);
    return m;
}

engine::Decimal SettleReward::TalentAddition(const TalentData& talents, int32_t type) {
    engine::Decimal sum = 1;
    // The two lists are read in parallel, so the shorter one sets the limit.
    const size_t slots = std::min(talents.TalentIdList.size(), talents.TalentIndexList.size());
    for (size_t i = 0; i < slots; ++i) {
        const Talent* row = TalentTable::Find(talents.TalentIdList[i]);
        const int32_t index = talents.TalentIndexList[i];
        if (!row || row->Type != type || index < 0 || size_t(index) >= row->Increase.size()) continue;
        // Bonuses add up and do not compound: increases of 1.2 and 1.5 give 1.7, not 1.8.
        sum += engine::Decimal::FromDouble(row->Increase[size_t(index)]) - 1;
    }
    return sum;
}

namespace {
template <typename F>
int32_t SumFirst(const std::vector<const Basic*>& passed, int32_t level, F field) {
    // After the final boss the level runs one past the list: the last level
    // adds no passed-level row, so the sum stops at the list's end.
    const size_t n = std::min(passed.size(), size_t(std::max(level, 0)));
    int32_t sum = 0;
    for (size_t i = 0; i < n; ++i)
        if (passed[i]) sum += field(*passed[i]);
    return sum;
}
}  // namespace

int32_t SettleReward::BaseDiamonds(const std::vector<const Basic*>& passed, int32_t level) {
    return SumFirst(passed, level, [](const Basic& b) { return b.RCoinsBasic; });
}

int32_t SettleReward::HighDiamonds(const std::vector<const Basic*>& passed, int32_t level) {
    return SumFirst(passed, level, [](const Basic& b) { return b.RCoinsHigh; });
}

int64_t SettleReward::Gold(int32_t kills, const engine::Decimal& k, const engine::Decimal& t,
                           const engine::Decimal& n, int32_t doubled) {
    // Rounding the whole product once matters: 3 kills at 1.1 give 3.3 and pay 4, while rounding
    // per kill would pay 6.
    return (engine::Decimal(kills) * k * t * n * engine::Decimal(doubled)).Ceiling();
}

int64_t SettleReward::Diamonds(int32_t base, int32_t high, const engine::Decimal& d, int32_t doubled) {
    // One operand is widened first, so the sum cannot overflow 32 bits.
    return (engine::Decimal(int64_t(base) + high) * d * engine::Decimal(doubled)).Ceiling();
}
