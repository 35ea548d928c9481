/*
 * Holds the storage of the run switches and turns six broadcast messages into writes. Pause and
 * resume go to LevelSmoething::SetGamePlay, while the other four set canEnemyMove or
 * canSpawnEnemy. EnemyManager::Update reads canSpawnEnemy each time, so switching it off freezes
 * the spawn countdown and the queue together.
 */
#include "game/enemies/Config.h"

#include "game/enemies/LevelSmoething.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"

int32_t Config::weaponNum = 8;
int32_t Config::shopType = 0;
bool Config::isShowGM = false;
bool Config::canEnemyMove = true;
bool Config::canSpawnEnemy = true;
bool Config::isGod = false;
int32_t Config::mapIndex = 0;
// 0 means no override: EnemyManager::LevelReset uses a value other than 0 in place of
// LevelSmoething::GetBaseLevel.
int32_t Config::levelIndex = 0;
int32_t Config::attackAdd = 0;
int32_t Config::curRevivalTimes = 3;
int32_t Config::defaultRevivalTimes = 3;

namespace {
void OnPauseGame() { LevelSmoething::SetGamePlay(false); }
void OnResumeGame() { LevelSmoething::SetGamePlay(true); }
void OnEnemyShallMove() { Config::canEnemyMove = true; }
void OnEnemyShallNotMove() { Config::canEnemyMove = false; }
void OnSpawnEnemy() { Config::canSpawnEnemy = true; }
void OnDontSpawnEnemy() { Config::canSpawnEnemy = false; }
}  // namespace

// Unbinds first, so a repeated call leaves one handler per message. Every handler added here needs
// its match in UnbindEvent, or it would pile up.
void Config::BindEvent() {
    UnbindEvent();
    Msger::AddListener(GMsg::PauseGame, &OnPauseGame);
    Msger::AddListener(GMsg::ResumeGame, &OnResumeGame);
    Msger::AddListener(GMsg::EnemyShallMove, &OnEnemyShallMove);
    Msger::AddListener(GMsg::EnemyShallNotMove, &OnEnemyShallNotMove);
    Msger::AddListener(GMsg::SpawnEnemy, &OnSpawnEnemy);
    Msger::AddListener(GMsg::DontSpawnEnemy, &OnDontSpawnEnemy);
}

void Config::UnbindEvent() {
    Msger::RemoveListener(GMsg::PauseGame, &OnPauseGame);
    Msger::RemoveListener(GMsg::ResumeGame, &OnResumeGame);
    Msger::RemoveListener(GMsg::EnemyShallMove, &OnEnemyShallMove);
    Msger::RemoveListener(GMsg::EnemyShallNotMove, &OnEnemyShallNotMove);
    Msger::RemoveListener(GMsg::SpawnEnemy, &OnSpawnEnemy);
    Msger::RemoveListener(GMsg::DontSpawnEnemy, &OnDontSpawnEnemy);
}

// Restores values only; bound listeners stay bound. These numbers repeat the definitions above and
// must change with them.
void Config::ResetDefaults() {
    weaponNum = 8;
    shopType = 0;
    isShowGM = false;
    canEnemyMove = true;
    canSpawnEnemy = true;
    isGod = false;
    mapIndex = 0;
    levelIndex = 0;
    attackAdd = 0;
    curRevivalTimes = 3;
    defaultRevivalTimes = 3;
}
