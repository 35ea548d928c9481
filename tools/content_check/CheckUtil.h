// Small helpers shared by the checks: row positions, id runs, number tests.
// Internal to the checker.
#pragma once
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "tools/content_check/ContentCheck.h"

namespace check {

// Weapon ids the checks single out, and how many weapons the game knows.
inline constexpr int kWeaponCount = 8;
inline constexpr int kLaser = 3, kSword = 6, kFlamethrower = 4, kGrenade = 5;

inline std::string Num(double v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The code walks these tables by position or Find(1..N): ids must run 1, 2, 3...
// Only the first break is reported; every later row would repeat it.
template <class T, class KeyOf>
void CheckIdsRunFromOne(Faults& f, KeyOf keyOf) {
    const auto& list = T::list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (keyOf(list[i]) != static_cast<int32_t>(i + 1)) {
            f.Row<T>(i, std::string(T::KeyName()) + " must be " + std::to_string(i + 1) +
                            ": the game finds these rows by position (ids 1, 2, 3 ... in file order)");
            return;
        }
    }
}

template <class T>
void CheckIdsRunFromOne(Faults& f) {
    CheckIdsRunFromOne<T>(f, [](const auto& r) { return r.Id; });
}

template <class T>
void CheckRowCount(Faults& f, std::size_t want, const std::string& why) {
    if (T::list.size() != want)
        f.Table<T>("must have exactly " + std::to_string(want) + " rows, has " +
                   std::to_string(T::list.size()) + " (" + why + ")");
}

template <class T>
void CheckMinRows(Faults& f, std::size_t want, const std::string& why) {
    if (T::list.size() < want)
        f.Table<T>("needs at least " + std::to_string(want) + (want == 1 ? " row" : " rows") + ", has " +
                   std::to_string(T::list.size()) + " (" + why + ")");
}

// Cumulative draw weights: parallel to the ids, ascending, in [0, 1], ending at 1.
inline std::string CumulativeFault(const std::vector<double>& scale, std::size_t count) {
    if (scale.size() != count)
        return "has " + std::to_string(scale.size()) + " entries for " + std::to_string(count) + " ids";
    for (std::size_t i = 0; i < scale.size(); ++i) {
        if (scale[i] < 0 || scale[i] > 1.0 + 1e-9) return "entry " + std::to_string(i) + " is outside 0..1";
        if (i > 0 && scale[i] < scale[i - 1]) return "is not ascending at entry " + std::to_string(i);
    }
    if (!scale.empty() && std::fabs(scale.back() - 1.0) > 1e-6)
        return "must end at 1, ends at " + Num(scale.back());
    return {};
}

template <class T, class Row>
std::size_t IndexOf(const Row& row) {
    return static_cast<std::size_t>(&row - T::list.data());
}

}  // namespace check
