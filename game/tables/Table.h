// Loads and clears all 28 configuration tables in their fixed order, and
// lists them for tools. Owns nothing itself; each table owns its rows.
// Loading stops at the first fault: no later row and no later table loads.
#pragma once
#include <cstddef>
#include <span>
#include <string_view>

#include "game/tables/CombatRows.h"
#include "game/tables/EnemyRows.h"
#include "game/tables/ProgressionRows.h"

// One entry per table, for tools that walk them all (the content checker).
struct TableInfo {
    std::string_view name;  // "Weapon"
    std::string_view path;  // "config/Table_Weapon"
    std::string_view (*KeyName)();
    TableResult (*Init)();
    void (*Clear)();
    std::size_t (*Count)();
    bool (*HasMember)(std::string_view);
};

namespace Table {
// Every table in load order; logs and returns the first fault.
TableResult Init();
void Clear();
std::span<const TableInfo> All();
}  // namespace Table
