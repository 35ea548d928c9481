// The HUD's decisions and texts, apart from its widgets: what passing a
// level leads to, the health, ammunition and boss texts, the rage kill
// streak, the level progress line and the achievement counter. Pure
// functions and one small value type; nothing here touches a scene object.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct LevelMG;
struct TaskData;

namespace MainPanelLogic {

// ---------------------------------------------------------------- passing a level
enum class PassKind {
    FinalBoss,  // load the last scene of the list: the final boss comes next
    SameMap,    // reset the spawner in place
    NextMap,    // load the scene of the next map
};
struct PassLevelPlan {
    PassKind kind = PassKind::SameMap;
    int32_t sceneIndex = -1;  // into the profile's scene list; -1 for SameMap
    float loadDelay = 0;      // seconds before the scene load starts
    float reinforceDelay = 0; // seconds from now until "ExtraReinforcePanel"
};
// `level` is the run level after the raise; `row` the LevelMG row of it
// (absent past the table's end, which keeps the map); `sceneCount` the
// length of the profile's scene list.
PassLevelPlan PlanPassLevel(int32_t level, int32_t endBossLevel, const LevelMG* row, size_t sceneCount);

// The task counter "2_0" (levels reached): created at 1 when missing, and
// raised by one when below `level`.
void TaskAdd(TaskData& task, int32_t level);

// ---------------------------------------------------------------- texts
// "57%" from the stored ratio, and "0%" once health is gone whatever the
// ratio still holds.
std::string HpPercent(float currentHp, float hpValue);
// The final boss: the ratio in percent rounded half to even.
std::string BossHpPercent(float value);
// The magazine count; "A" (the HUD font's infinity) for the sword or -1.
std::string AmmoText(int32_t count, bool swordHeld);
// Rage bar state outside rage: 2 above 0.66, 1 above 0.33, else 0.
int32_t RageState(float fill);
// Title colour of an achievement notice by its grade.
engine::Vec4 AchievementColour(int32_t achLevel);
// "E_01" ... : the boss portrait of an enemy kind (1-based).
std::string BossPortrait(int32_t kind);

// ---------------------------------------------------------------- level progress
struct LevelProgressView {
    std::string text;   // "L3/30"
    std::string icon;   // empty: keep the icon shown before
    bool showBar = true;
};
LevelProgressView LevelProgress(int32_t level, int32_t endBossLevel);
// Fill added per spawn interval: the whole batch counts, so the bar reaches
// the end when the level's enemies have come.
float ProgressStep(int32_t perInterval, int32_t enemyCount);

// ---------------------------------------------------------------- target marker
// The digits of a name as a number; -1 when it has none.
int32_t GetNumInString(std::string_view str);
// Height of the marker above an enemy, by the number in its object's name
// (21 for none, the last entry for numbers past the table).
float CenterOffset(const std::vector<float>& offsets, std::string_view objectName);

// ---------------------------------------------------------------- rage kill streak
struct KillStreak {
    int32_t overkillcount = -1;  // -1 outside rage
    float angrykilltime = 0;     // game time of the last kill in rage
    // A kill in rage at game time `now`; returns the streak to show.
    int32_t OnRageKill(float now);
    void LeaveRage() { overkillcount = -1; }
};

}  // namespace MainPanelLogic
