// What the run-end and pause panels read from and ask of the run (hero,
// spawner, level state, run switches, chest), as hooks the services install
// fills; each has a neutral default so the panels work, and test, alone.
// Also the pause rule these panels share: a run stays paused while any
// pausing panel is still shown. Owns no game state.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Basic;

struct RunEndLinks {
    // Hero: revive, rebuild the held weapon and base stats, reset the run's
    // player-side state, dead or alive.
    static std::function<void()> Revival;
    static std::function<void()> WeaponInit;
    static std::function<void()> ReSetPlayer;
    static std::function<bool()> PlayerDead;
    // The run's score: kills, best rage streak, seconds unhurt, levels passed.
    static std::function<int32_t()> Kills;
    static std::function<float()> BestStreak;
    static std::function<int32_t()> NoHarmTime;
    static std::function<std::vector<const Basic*>()> PassLevel;
    // Level state.
    static std::function<int32_t()> Level;
    static std::function<void(int32_t)> SetLevel;
    static std::function<void(bool)> SetPanelShow;
    // Run switches.
    static std::function<int32_t()> CurRevivalTimes;
    static std::function<void(int32_t)> SetCurRevivalTimes;
    static std::function<int32_t()> DefaultRevivalTimes;
    static std::function<int32_t()> MapIndex;
    static std::function<int32_t()> WeaponNum;
    static std::function<void(int32_t)> SetShopType;
    // Spawner and scene: drop queued and live enemies and bosses, rebuild the
    // level scene in place, start its waves, leave it.
    static std::function<void()> ClearEnemies;
    static std::function<void()> InitScene;
    static std::function<void(bool, bool)> LevelReset;
    static std::function<void()> QuitGame;
    static std::function<void(const std::string&)> LoadScene;
    static std::function<void()> ReSetUpdate;
    static std::function<void()> StopRewardChest;
    // A rewarded video with a payout and a step for no reward (either may be empty).
    static std::function<void(std::function<void()> pay, std::function<void()> noPay)> ShowRewardAd;

    static void Reset();
};

// Panels that stop the run while they are shown.
struct RunPause {
    static const std::vector<std::string>& PausingPanels();
    static void Pause();
    // Resumes unless a pausing panel other than `closing` is still shown.
    static void ResumeAfter(const std::string& closing);
    static bool AnotherPausingShown(const std::string& closing);
};
