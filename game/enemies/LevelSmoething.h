// The run's level state: which level of the run is playing, the enemy
// difficulty factors that grow with it, and the single pause flag of a run.
// Static and process-wide; it never touches scene objects, only the bus.
#pragma once
#include <cstdint>

struct Something;

struct LevelSmoething {
    static bool IsGamePlay;
    // First row of the Something table; null while the table is empty.
    static const Something* _something;
    static int32_t _level;
    static int32_t v_level;
    static bool SetPanelShow;

    // A level scene was created: level from the passed-level list, or the
    // developer's level override.
    static void Init();
    static void SetLevel(int32_t level);
    // Next level; broadcasts "PassLevel".
    static void LevelUp();
    // Index of the LevelMG row for the current level.
    static int32_t GetBaseLevel();
    static int32_t GetLevel() { return _level; }

    static double EHpIncre();
    static double EAtkIncre();
    // Capped at ESpeedMax.
    static double ESpeedIncre();

    // Broadcasts "VantoResume" or "VantoAniPause" first, then sets the flag
    // and lets spawning follow it.
    static void SetGamePlay(bool play);

    // Program-start values (tests).
    static void Reset();
};
