/*
 * Checks loaded tables in four groups: core tables that need rows, levels with their waves, the
 * hero's and enemies' numbers, and rewards. Each rule appends a line to the shared Faults and
 * carries on, so one pass gathers every broken rule instead of stopping at the first. The tables
 * must be loaded before either entry point runs, because the rules read their static lists
 * directly. FirstFault runs the same pass as CheckSafety and condenses it to one line.
 */
#include "game/tables/TableRules.h"

#include <cmath>

// Joins the parts with ": " and leaves the middle one out when it is empty, which is how faults
// about a whole table are written.
void Faults::Add(std::string_view file, std::string_view where, const std::string& what) {
    std::string line(file);
    if (!where.empty()) line += ": " + std::string(where);
    line += ": " + what;
    lines_.push_back(std::move(line));
}

namespace TableRules {
namespace {
constexpr int kMapCount = 7;  // level scenes Main_00 ... Main_06
constexpr int kChestPlaces = 5;

template <class T>
void NotEmpty(Faults& f, std::size_t want, const char* why) {
    if (T::list.size() < want)
        f.Table<T>("needs at least " + std::to_string(want) + (want == 1 ? " row" : " rows") + ", has " +
                   std::to_string(T::list.size()) + " (" + why + ")");
}

// Treats an id as a 1-based position and compares it with the row count, not with the keys: with
// 12 enemy rows, 1 to 12 pass while 0 and 13 fail.
bool EnemyExists(int32_t id) { return id >= 1 && id <= static_cast<int32_t>(EnemyTable::list.size()); }

// Reports each bad id with its zero-based place in the column. An empty list passes, so a column
// that must have entries needs its own check.
void EnemyRefs(Faults& f, std::size_t row, const char* column, const std::vector<int32_t>& ids) {
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (!EnemyExists(ids[k]))
            f.Row<BasicTable>(row, std::string(column) + " item " + std::to_string(k) + " names enemy " +
                                       std::to_string(ids[k]) + ", which has no Enemy row");
}

void CoreTables(Faults& f) {
    NotEmpty<LevelMGTable>(f, 1, "a run cannot start without levels");
    NotEmpty<BasicTable>(f, 1, "every level draws its waves from it");
    NotEmpty<WeaponTable>(f, 1, "the hero starts with weapon 1");
    NotEmpty<EnemyTable>(f, 1, "waves need enemies");
    NotEmpty<PlayerTable>(f, 4, "rows 0-3 are move speed, health, experience and rage maximum");
    NotEmpty<SomethingTable>(f, 1, "the difficulty curve is read from the first row");
    NotEmpty<KillmodTable>(f, 1, "the rage settings are read from the first row");
    NotEmpty<SkillTable>(f, 4, "the four skills are rows 0-3");
}

void Levels(Faults& f) {
    const auto& waves = BasicTable::list;
    for (std::size_t i = 0; i < LevelMGTable::list.size(); ++i) {
        const LevelMG& l = LevelMGTable::list[i];
        // The size is settled first because the other branch reads entries 0 and 1.
        if (l.LevelRandom.size() != 2) {
            f.Row<LevelMGTable>(i, "LevelRandom must have 2 entries [first, last], has " +
                                       std::to_string(l.LevelRandom.size()));
        } else {
            const int32_t a = l.LevelRandom[0], b = l.LevelRandom[1];
            // Both ends are 1-based and inclusive. With 40 waves [1, 40] passes, [38, 41] runs
            // past the end and [5, 4] is reversed. A first entry beyond the table needs no test of
            // its own, since it breaks one of the other two.
            if (a < 1 || b > static_cast<int32_t>(waves.size()) || a > b)
                f.Row<LevelMGTable>(i, "LevelRandom [" + std::to_string(a) + ", " + std::to_string(b) +
                                           "] must be Basic rows 1.." + std::to_string(waves.size()) +
                                           " with first <= last");
        }
        if (l.Map < 1 || l.Map > kMapCount)
            f.Row<LevelMGTable>(i, "Map " + std::to_string(l.Map) + " must be 1.." + std::to_string(kMapCount));
    }
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const Basic& w = waves[i];
        // Only Enemy has to be filled; an empty BossEnemy is accepted.
        if (w.Enemy.empty()) f.Row<BasicTable>(i, "Enemy is empty: the wave has nothing to spawn");
        EnemyRefs(f, i, "Enemy", w.Enemy);
        EnemyRefs(f, i, "BossEnemy", w.BossEnemy);
        if (!EnemyExists(w.Boss))
            f.Row<BasicTable>(i, "Boss names enemy " + std::to_string(w.Boss) + ", which has no Enemy row");
        if (w.BossCount < 1) f.Row<BasicTable>(i, "BossCount must be at least 1: with no boss the level never ends");
        // The empty test must stay on the left, as it keeps entry 0 from being read when there is
        // none.
        if (w.CountEnemy.empty() || w.CountEnemy[0] < 1)
            f.Row<BasicTable>(i, "CountEnemy[0] must be at least 1: enemies per batch, or the boss wave never comes");
        // Written as a negated comparison so that NaN fails too; "<= 0" would let it through. The
        // other "above 0" rules on real numbers use the same form.
        if (!(w.EnemyTime > 0)) f.Row<BasicTable>(i, "EnemyTime must be above 0 seconds");
        if (w.EnemyCount < 0) f.Row<BasicTable>(i, "EnemyCount must not be negative");
    }
}

void Hero(Faults& f) {
    for (std::size_t i = 0; i < WeaponTable::list.size(); ++i) {
        const Weapon& w = WeaponTable::list[i];
        if (!(w.FSpeed > 0)) f.Row<WeaponTable>(i, "FSpeed (seconds between shots) must be above 0");
        if (w.Ammo < 1) f.Row<WeaponTable>(i, "Ammo must be at least 1: firing needs a loaded magazine");
    }
    for (std::size_t i = 0; i < SkillTable::list.size(); ++i) {
        const Skill& s = SkillTable::list[i];
        if (!(s.InterTime > 0)) f.Row<SkillTable>(i, "InterTime (seconds between damage ticks) must be above 0");
    }
    for (std::size_t i = 0; i < EnemyTable::list.size(); ++i)
        if (!(EnemyTable::list[i].Hp > 0)) f.Row<EnemyTable>(i, "Hp must be above 0");
}

// The award tables may be empty, as CoreTables does not ask for them; only the rows that exist are
// checked.
void Rewards(Faults& f) {
    for (std::size_t i = 0; i < Award1Table::list.size(); ++i)
        if (Award1Table::list[i].ItemNum < 1 || Award1Table::list[i].ItemNum > kChestPlaces)
            f.Row<Award1Table>(i, "ItemNum must be 1-" + std::to_string(kChestPlaces) + " (five item places)");
    for (std::size_t i = 0; i < Award2Table::list.size(); ++i)
        if (Award2Table::list[i].Quantity <= 0) f.Row<Award2Table>(i, "Quantity must be above 0");
}
}  // namespace

void CheckSafety(Faults& faults) {
    CoreTables(faults);
    Levels(faults);
    Hero(faults);
    Rewards(faults);
}

std::string FirstFault() {
    Faults faults;
    CheckSafety(faults);
    if (faults.Empty()) return {};
    // The early return above keeps this subtraction from wrapping below zero. Three faults give
    // the first line followed by "(and 2 more; ...)".
    const std::size_t more = faults.Lines().size() - 1;
    return faults.Lines()[0] + (more ? " (and " + std::to_string(more) + " more; content_check lists them)" : "");
}

}  // namespace TableRules
