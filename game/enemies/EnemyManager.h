// The wave spawner and the registry of live enemies: it draws the level's
// wave row, queues batches by weight at timed intervals, places one queued
// enemy per frame on a spawn point away from the hero, starts the boss wave
// once the quota is queued, counts kills and ends the level with its chest.
// Static for the whole process; the pools own the enemies it lists.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/enemies/SpawnQueue.h"

class EnemyObj;
struct Basic;

struct EnemyManager {
    static const Basic* basic;
    static std::vector<EnemyObj*> enemieslist;
    static bool spawnboss;
    static int32_t enemydies;
    static bool startgame;
    static int32_t spawncount;
    static double spawntime;
    static std::vector<engine::Vec3> spawnpos;
    static std::vector<float> centerOffsetY;
    static bool isDropedChest;
    static engine::Tween m_TweenShowRecoverHpPanel;
    static int32_t posindex;
    static SpawnQueue spwanenmyid;
    static std::vector<engine::Vec3> Spos;

    // Start-up: kills, pause and resume.
    static void Bind();
    static void Unbind();
    static void LevelReset(bool init, bool start);
    static void Update();
    static void AddEnemy(EnemyObj* e);
    static void RemoveEnemy(EnemyObj* e);
    static float GetBossSize();
    static float GetBossMulti();
    static void KillEnemy();
    // Ends the level once every counted enemy has died in the boss wave.
    static void KillEnemyCheck();
    static void TweenPause();
    static void TweenResume();

    static void CreateEnemy();
    static void SpwanEnemy();
    static int32_t GetEnemyID();
    // The pool index the draw r (0..1) picks from the wave row; -1 when the
    // row names no enemy.
    static int32_t PickEnemyID(const Basic& row, float r);
    static void GetSpawnPos();
    // False when there is nowhere to spawn.
    static bool RandomPos(engine::Vec3& out);
    static void SpawnBossEnemy();

    // The death screen's reset: nothing queued, no timed spawning, every
    // enemy and wave boss out of play, no boss wave pending.
    static void ResetGame();
    // Every live enemy leaves play (first entry each time).
    static void ExitAll();
    // Program-start values (tests).
    static void Clear();
    // Makes room for a crowd of `enemies` at once (the registry and every
    // pooled enemy's cast targets, and the effect objects and areas its
    // casts can leave; enemies made later get the same), so a
    // level's fight does not allocate for them. A level start asks for
    // what its row can bring; the room never shrinks.
    static void ReserveCrowd(size_t enemies);
    static size_t CrowdRoom();
};
