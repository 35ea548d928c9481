/*
 * Holds the hook variables, gives each a neutral answer before main starts, and routes video
 * requests. Reset can be called again to drop the installed hooks and return to those answers.
 */
#include "game/ui/HudLinks.h"

#include "engine/core/Log.h"

std::function<void(bool)> HudLinks::SetGamePlay;
std::function<float()> HudLinks::RageFill;
std::function<bool()> HudLinks::InRage;
std::function<bool()> HudLinks::PlayerDead;
std::function<bool()> HudLinks::ClickStop;
std::function<float()> HudLinks::BestStreak;
std::function<void(float)> HudLinks::SetBestStreak;
std::function<int32_t()> HudLinks::CurrentEnemyCount;
std::function<void(int32_t)> HudLinks::SetCurrentEnemyCount;
std::function<int32_t()> HudLinks::LevelIndex;
std::function<int32_t()> HudLinks::RunLevel;
std::function<void(int32_t)> HudLinks::SetRunLevel;
std::function<int32_t()> HudLinks::EnemiesPerInterval;
std::function<void(bool, bool)> HudLinks::LevelReset;
std::function<int32_t()> HudLinks::BossCount;
std::function<int32_t()> HudLinks::BossId;
std::function<std::string()> HudLinks::BossNumber;
std::function<float()> HudLinks::BossSlider0;
std::function<float()> HudLinks::BossSlider1;
std::function<engine::SceneObject*()> HudLinks::AimTarget;
std::function<bool(const engine::Vec3&, engine::Vec3&)> HudLinks::WorldToScreen;
std::function<const std::vector<float>&()> HudLinks::CenterOffsetY;
std::function<void(const std::string&)> HudLinks::LoadLevelScene;
std::function<void(std::function<void()>)> HudLinks::ShowRewardAd;

void HudLinks::Reset() {
    // Entries 0 to 4 are 0 and entries 5 to 21 are 0.5. The vector is static because CenterOffsetY
    // hands out a reference to it that must outlive this call.
    static const std::vector<float> kOffsets = [] {
        std::vector<float> v(22, 0.5f);
        for (int i = 0; i < 5; ++i) v[size_t(i)] = 0;
        return v;
    }();
    SetGamePlay = [](bool) {};
    RageFill = [] { return 0.0f; };
    InRage = [] { return false; };
    PlayerDead = [] { return false; };
    // True, unlike the other flags, so the pause button still opens the menu with no hero behind
    // it.
    ClickStop = [] { return true; };
    BestStreak = [] { return 0.0f; };
    SetBestStreak = [](float) {};
    CurrentEnemyCount = [] { return 0; };
    SetCurrentEnemyCount = [](int32_t) {};
    LevelIndex = [] { return 0; };
    RunLevel = [] { return 0; };
    SetRunLevel = [](int32_t) {};
    EnemiesPerInterval = [] { return 1; };
    LevelReset = [](bool, bool) {};
    BossCount = [] { return 0; };
    BossId = [] { return 0; };
    BossNumber = [] { return std::string(); };
    BossSlider0 = [] { return 0.0f; };
    BossSlider1 = [] { return 0.0f; };
    AimTarget = []() -> engine::SceneObject* { return nullptr; };
    WorldToScreen = [](const engine::Vec3&, engine::Vec3&) { return false; };
    CenterOffsetY = []() -> const std::vector<float>& { return kOffsets; };
    LoadLevelScene = [](const std::string& name) {
        engine::Log::Warning("no scene loader for " + name);
    };
    // Left empty rather than given a no-op, because RequestRewardAd tests for an empty hook to
    // choose its fallback.
    ShowRewardAd = nullptr;
}

namespace {
// Must stay below the hook definitions: statics in one source file are initialised in order, and
// an earlier Reset could fill functions whose constructors had not yet run.
const bool kReset = (HudLinks::Reset(), true);
}

void RequestRewardAd(std::function<void()> pay) {
    if (HudLinks::ShowRewardAd) {
        // The callback is moved into the hook, so from here the ad service alone decides when it
        // runs.
        HudLinks::ShowRewardAd(std::move(pay));
        return;
    }
#ifndef NDEBUG
    engine::Log::Info("no ad service: a debug build pays the video at once");
    if (pay) pay();
#else
    engine::Log::Info("no ad service: the video button does nothing");
#endif
}
