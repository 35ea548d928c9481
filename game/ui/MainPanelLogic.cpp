/*
 * Turns plain run values into the plans, strings and numbers a HUD can show. Passing a level goes
 * through an ordered set of tests that ends in a scene load or in staying on the map. The rest are
 * small independent conversions. Apart from the warnings logged, state changes only in the task
 * counter handed in and in the kill streak's own two fields.
 */
#include "game/ui/MainPanelLogic.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "game/profile/ProfileRecords.h"
#include "game/tables/Table.h"

namespace MainPanelLogic {

PassLevelPlan PlanPassLevel(int32_t level, int32_t endBossLevel, const LevelMG* row, size_t sceneCount) {
    PassLevelPlan p;
    // Levels count from zero, so with an end level of 30 this matches level 29. It comes before
    // the row check, so a null row is fine here.
    if (level + 1 == endBossLevel && sceneCount > 0) {
        p.kind = PassKind::FinalBoss;
        p.sceneIndex = int32_t(sceneCount) - 1;
        p.loadDelay = 2;
        p.reinforceDelay = 5;
        return p;
    }
    if (!row) {
        engine::Log::Warning("LevelMG has no row for level " + std::to_string(level) + "; the level goes on on this map");
        p.reinforceDelay = 2;
        return p;
    }
    if (row->Transition != "True") {
        p.reinforceDelay = 2;
        return p;
    }
    // The index is checked here because the plan carries it on as a scene list position; a bad one
    // keeps the map and the short delay.
    if (row->Map < 0 || size_t(row->Map) >= sceneCount) {
        engine::Log::Warning("LevelMG row " + std::to_string(row->LevelNum) + " names map " + std::to_string(row->Map) +
                             ", which is not in the scene list; the level goes on on this map");
        p.reinforceDelay = 2;
        return p;
    }
    p.kind = PassKind::NextMap;
    p.sceneIndex = row->Map;
    p.loadDelay = 2;
    p.reinforceDelay = 5;
    return p;
}

void TaskAdd(TaskData& task, int32_t level) {
    auto it = task.TaskDic.find("2_0");
    if (it == task.TaskDic.end()) it = task.TaskDic.emplace("2_0", 1).first;
    // One step per call, even when far behind: a missing entry with level 3 starts at 1 and leaves
    // as 2.
    if (it->second < level) it->second += 1;
}

std::string HpPercent(float currentHp, float hpValue) {
    if (currentHp <= 0) return "0%";
    // Truncates, so 0.999 shows 99%.
    return std::to_string(int64_t(std::trunc(double(hpValue) * 100.0))) + "%";
}

std::string BossHpPercent(float value) {
    const int saved = std::fegetround();
    // nearbyint follows the thread's rounding mode, so it is set for this call and then restored.
    // 0.125 gives 12%, 0.375 gives 38%.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(double(value) * 100.0);
    std::fesetround(saved);
    return std::to_string(int64_t(r)) + "%";
}

std::string AmmoText(int32_t count, bool swordHeld) {
    if (swordHeld || count == -1) return "A";
    return std::to_string(count);
}

int32_t RageState(float fill) {
    if (fill > 0.66f) return 2;
    if (fill > 0.33f) return 1;
    return 0;
}

engine::Vec4 AchievementColour(int32_t achLevel) {
    switch (achLevel) {
        case 3: return {1.0f, 252 / 255.f, 0.0f, 1};
        case 2: return {184 / 255.f, 204 / 255.f, 233 / 255.f, 1};
        case 1: return {249 / 255.f, 186 / 255.f, 120 / 255.f, 1};
        default: return {1, 1, 1, 1};
    }
}

std::string BossPortrait(int32_t kind) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "E_%02d", kind);
    return buf;
}

LevelProgressView LevelProgress(int32_t level, int32_t endBossLevel) {
    LevelProgressView v;
    v.text = "L" + std::to_string(level + 1) + "/" + std::to_string(endBossLevel);
    // Tested first so the last level wins over the odd-level icon. Even levels above zero leave
    // the icon empty.
    if (level + 1 == endBossLevel) {
        v.icon = "img_lv3_1";
        v.showBar = false;
    } else if (level == 0) {
        v.icon = "img_lv1_1";
    } else if (level % 2 != 0) {
        v.icon = "img_lv2_1";
    }
    return v;
}

float ProgressStep(int32_t perInterval, int32_t enemyCount) {
    if (enemyCount <= 0) return 0;
    // 3 per interval out of 12 enemies gives 0.25; a batch below 1 counts as 1.
    return float(std::max(perInterval, 1)) / float(enemyCount);
}

int32_t GetNumInString(std::string_view str) {
    int64_t n = 0;
    bool any = false;
    for (char c : str) {
        // Digits join across gaps: "a1b2" reads as 12.
        if (c < '0' || c > '9') continue;
        any = true;
        // Names are short; a runaway number saturates rather than wraps.
        n = std::min<int64_t>(n * 10 + (c - '0'), INT32_MAX);
    }
    return any ? int32_t(n) : -1;
}

float CenterOffset(const std::vector<float>& offsets, std::string_view objectName) {
    if (offsets.empty()) return 0;
    int32_t n = GetNumInString(objectName);
    if (n == -1) n = 21;
    if (n < 0 || size_t(n) >= offsets.size()) n = int32_t(offsets.size()) - 1;
    return offsets[size_t(n)];
}

int32_t KillStreak::OnRageKill(float now) {
    // The gap runs from the previous kill, not the streak's start: kills at 10, 12, 14 and 17
    // return 1, 2, 3, 1.
    if (now - angrykilltime > 2.5f || overkillcount < 1)
        overkillcount = 1;
    else
        overkillcount += 1;
    angrykilltime = now;
    return overkillcount;
}

}  // namespace MainPanelLogic
