// What the HUD and the draft panels read from and ask of the rest of the
// run (hero, spawner, level state, aim, scene loader, ads), as hooks the
// HUD's install fills. Every hook has a neutral default, so the panels
// work, and test, without the subsystems behind them. Owns no game state.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

struct HudLinks {
    // Pause flag of the run.
    static std::function<void(bool)> SetGamePlay;
    // Hero.
    static std::function<float()> RageFill;  // 0..1
    static std::function<bool()> InRage;
    static std::function<bool()> PlayerDead;
    static std::function<bool()> ClickStop;  // the pause button may open the menu
    static std::function<float()> BestStreak;
    static std::function<void(float)> SetBestStreak;
    static std::function<int32_t()> CurrentEnemyCount;
    static std::function<void(int32_t)> SetCurrentEnemyCount;
    // Level state: LevelMG index of the level being played, and the run level.
    static std::function<int32_t()> LevelIndex;
    static std::function<int32_t()> RunLevel;
    static std::function<void(int32_t)> SetRunLevel;
    static std::function<int32_t()> EnemiesPerInterval;
    static std::function<void(bool, bool)> LevelReset;
    // Wave bosses: live count, pool index, bar text and the two fills.
    static std::function<int32_t()> BossCount;
    static std::function<int32_t()> BossId;
    static std::function<std::string()> BossNumber;
    static std::function<float()> BossSlider0;
    static std::function<float()> BossSlider1;
    // Automatic aim: the target's object, and the screen position of a
    // world point in pixels from the bottom left (z < 0 behind the camera).
    static std::function<engine::SceneObject*()> AimTarget;
    static std::function<bool(const engine::Vec3&, engine::Vec3&)> WorldToScreen;
    static std::function<const std::vector<float>&()> CenterOffsetY;
    // Scene loading for a map change (the door-style load).
    static std::function<void(const std::string&)> LoadLevelScene;
    // A rewarded video; `pay` runs once after a valid reward.
    static std::function<void(std::function<void()> pay)> ShowRewardAd;

    static void Reset();
};

// Asks for a rewarded video through the hook. Without an ad service a
// debug build pays at once (so the paid paths can be played), a release
// build does nothing.
void RequestRewardAd(std::function<void()> pay);
