// Process-wide run switches other parts read every frame: spawning allowed,
// enemies allowed to walk, god mode, developer overrides, revivals left.
// Plain statics that start at their defaults and are never saved; the only
// behaviour here is the tutorial's six switch messages.
#pragma once
#include <cstdint>

struct Config {
    static int32_t weaponNum;
    static int32_t shopType;
    static bool isShowGM;
    static bool canEnemyMove;
    static bool canSpawnEnemy;
    static bool isGod;
    static int32_t mapIndex;
    static int32_t levelIndex;
    static int32_t attackAdd;
    static int32_t curRevivalTimes;
    static int32_t defaultRevivalTimes;

    // "PauseGame", "ResumeGame", "EnemyShallMove", "EnemyShallNotMove",
    // "SpawnEnemy", "DontSpawnEnemy". Binding twice keeps one handler each.
    static void BindEvent();
    static void UnbindEvent();
    // Back to the program-start values (tests, a fresh process).
    static void ResetDefaults();
};
