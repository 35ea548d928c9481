// The settlement's sums in exact decimal arithmetic: the multipliers from the
// Account rows and the talents, the diamonds of the levels passed, and the
// earned amounts rounded up once at the end. Pure functions of their inputs.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/json/Decimal.h"

struct Account;
struct Basic;
struct TalentData;

struct SettleReward {
    // The Multiple of the last row (in list order) whose Quantity is below
    // `value`; 1 when none is.
    static engine::Decimal Addition(const std::vector<const Account*>& rows, double value);
    // 1 + the sum of (Increase[level] - 1) over owned talents of `type`.
    static engine::Decimal TalentAddition(const TalentData& talents, int32_t type);
    // Sums over the first `level` passed levels, never past the list's end.
    static int32_t BaseDiamonds(const std::vector<const Basic*>& passed, int32_t level);
    static int32_t HighDiamonds(const std::vector<const Basic*>& passed, int32_t level);
    // ceil(kills x K x T x N x doubled).
    static int64_t Gold(int32_t kills, const engine::Decimal& k, const engine::Decimal& t, const engine::Decimal& n,
                        int32_t doubled);
    // ceil((base + high) x D x doubled).
    static int64_t Diamonds(int32_t base, int32_t high, const engine::Decimal& d, int32_t doubled);
};
