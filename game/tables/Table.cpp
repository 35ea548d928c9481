/*
 * Drives the configuration tables through one constant array of descriptors, each holding function
 * pointers into a table type. Init loads them in array order and returns at the first failure; the
 * check of the encoded cells follows, since it reads rows already loaded. Clear and All walk or
 * expose the same array.
 */
#include "game/tables/Table.h"

#include "engine/core/Log.h"
#include "game/tables/EffectCfgUtil.h"

namespace {

template <class T>
constexpr TableInfo Info(std::string_view name, std::string_view path) {
    // The row count needs a lambda because list is a data member, not a function whose address
    // could be taken.
    return {name, path, &T::KeyName, &T::Init, &T::Clear, [] { return T::list.size(); }, &T::HasMember};
}

// Load order matters only for which fault is reported first.
#define LS_TABLE(Name) Info<Name##Table>(#Name, "config/Table_" #Name)
constexpr TableInfo kTables[] = {
    LS_TABLE(Basic),     LS_TABLE(LevelMG),     LS_TABLE(Player),
    LS_TABLE(Weapon),    LS_TABLE(Item),        LS_TABLE(WeaponSet),
    LS_TABLE(Buff),      LS_TABLE(Enemy),       LS_TABLE(Skill),
    LS_TABLE(Killmod),   LS_TABLE(Something),   LS_TABLE(Language),
    LS_TABLE(Sound),     LS_TABLE(Talent),      LS_TABLE(Store),
    LS_TABLE(Account),   LS_TABLE(Achievement), LS_TABLE(Ads),
    LS_TABLE(Daily),     LS_TABLE(RougueLike),  LS_TABLE(BOSSAI),
    LS_TABLE(OperationGuide), LS_TABLE(EnemySkill), LS_TABLE(EffectCfg),
    LS_TABLE(EffectBuffCfg),  LS_TABLE(PropertyModifierCfg), LS_TABLE(Award1),
    LS_TABLE(Award2),
};
#undef LS_TABLE
// Change this number together with the array when a table is added or removed.
static_assert(std::size(kTables) == 28);

}  // namespace

namespace Table {

// A failure rolls nothing back here: tables loaded earlier are left as they are until Clear is
// called.
TableResult Init() {
    std::size_t rows = 0;
    for (const TableInfo& t : kTables) {
        TableResult r = t.Init();
        if (!r) {
            engine::Log::Error(r.message);
            return r;
        }
        rows += t.Count();
    }
    // A rule cell the engine cannot read would silently drop an ability.
    if (TableResult cells = EffectCfgUtil::CheckCells(); !cells) {
        engine::Log::Error(cells.message);
        return cells;
    }
    engine::Log::Info("tables loaded: " + std::to_string(std::size(kTables)) + " tables, " +
                      std::to_string(rows) + " rows");
    return TableResult::Ok();
}

void Clear() {
    for (const TableInfo& t : kTables) t.Clear();
}

// The span views a constant with static storage, so it stays valid for the whole run.
std::span<const TableInfo> All() { return kTables; }

}  // namespace Table
