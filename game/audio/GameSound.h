// The game's fixed sound choices: the button click, per-enemy hit, death
// and attack sounds, and the rotating fight, boss and rage music. Holds only
// the rotation state; playing goes through SoundCore.
#pragma once
#include <cstdint>
#include <vector>

class GameSound {
public:
    static constexpr int32_t voice_beshot = 19;
    static constexpr int32_t voice_dead = 41;
    static constexpr int32_t voice_attack = 62;
    // Each per-enemy block has this many rows; higher ids would play the
    // next block's sounds.
    static constexpr int32_t kEnemyKinds = 21;
    static const std::vector<int32_t> system_fight;
    static const std::vector<int32_t> system_boss;
    static const std::vector<int32_t> system_KillMod;
    static int voice_fight;
    static int system_BOSS_index;
    static int killmod;
    static bool playkillmod;

    static void SystemButton();
    // `id` is the enemy's position in the enemy table, from 0.
    static void BetShot(int32_t id);
    static void EnemyDead(int32_t id);
    static void EnemyAttack(int32_t id);
    static void PlayFightBgm();
    static void PlayBossBgm();
    static void PlayKillMod();
    static void StopPlayKillMod();

    static void Reset();
};
