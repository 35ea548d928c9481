/*
 * Keeps the level number of a run and derives the enemy difficulty from it. SetLevel stores the
 * level and works out v_level, the number of levels past the table's threshold; the factor
 * functions then read v_level and the table row. GetBaseLevel answers a different question, which
 * level row to play, from _level. The state is static, so Reset is needed to return to the
 * starting values.
 */
#include "game/enemies/LevelSmoething.h"

#include <algorithm>

#include "game/combat/PlayerCtrl.h"
#include "game/enemies/Config.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/tables/Table.h"

bool LevelSmoething::IsGamePlay = true;
const Something* LevelSmoething::_something = nullptr;
int32_t LevelSmoething::_level = 0;
int32_t LevelSmoething::v_level = 0;
bool LevelSmoething::SetPanelShow = false;

// Points into the table's own list, so the result is good only while that list keeps its storage.
static const Something* FirstSomething() {
    return SomethingTable::list.empty() ? nullptr : &SomethingTable::list.front();
}

void LevelSmoething::Init() {
    _something = FirstSomething();
    SetLevel(PlayerCtrl::m_StartLevel + int32_t(PlayerCtrl::m_PassLevel.size()));
    if (Config::levelIndex != 0) _level = Config::levelIndex;
}

void LevelSmoething::SetLevel(int32_t level) {
    if (!_something) _something = FirstSomething();
    _level = level;
    // With WhichLevel 3, level 5 gives 2 and level 2 gives 0, so difficulty starts to grow from
    // level 4.
    v_level = std::max(0, level - (_something ? _something->WhichLevel : 0));
}

void LevelSmoething::LevelUp() {
    // The level is raised before the broadcast, so listeners already read the new one.
    SetLevel(_level + 1);
    Msger::Broadcast(GMsg::PassLevel);
}

int32_t LevelSmoething::GetBaseLevel() {
    if (!_something) _something = FirstSomething();
    const int32_t repeat = _something ? _something->RepeatLevel : 0;
    // A table without a repeat count plays every level on its own row.
    if (repeat < 1) return std::max(0, _level);
    // Levels past the last row stay on it: with RepeatLevel 10, level 4 uses row 4 and level 12
    // uses row 9.
    return std::max(0, std::min(_level, repeat - 1));
}

// Growth is linear, not compound: 1.2 per level at v_level 3 gives 0.2 * 3 + 1 = 1.6, and v_level
// 0 gives 1.
static double Factor(double perLevel) { return (perLevel - 1.0) * LevelSmoething::v_level + 1.0; }

double LevelSmoething::EHpIncre() { return _something ? Factor(_something->EHpIncre) : 1.0; }
double LevelSmoething::EAtkIncre() { return _something ? Factor(_something->EAtkIncre) : 1.0; }
double LevelSmoething::ESpeedIncre() {
    if (!_something) return 1.0;
    const double f = Factor(_something->ESpeedIncre);
    // A row without a cap (0) would freeze every enemy; treat it as none.
    return _something->ESpeedMax > 0 ? std::min(f, double(_something->ESpeedMax)) : f;
}

void LevelSmoething::SetGamePlay(bool play) {
    Msger::Broadcast(play ? GMsg::VantoResume : GMsg::VantoPause);
    IsGamePlay = play;
    Config::canSpawnEnemy = play;
}

void LevelSmoething::Reset() {
    IsGamePlay = true;
    _something = nullptr;
    _level = 0;
    v_level = 0;
    SetPanelShow = false;
}
