/*
 * Checks the rules behind the main panel as plain functions, with no panel, scene or loaded table:
 * values go in, and a plan, a text or a number comes out. Most tests run through a small list of
 * cases placed on both sides of a limit. TaskData and KillStreak are the exceptions that carry
 * state from call to call, so the order of the calls matters in their tests.
 */
#include <gtest/gtest.h>

#include "game/profile/ProfileRecords.h"
#include "game/tables/Table.h"
#include "game/ui/MainPanelLogic.h"

namespace {
using namespace MainPanelLogic;

// Builds a level row with just the three fields these cases need. Transition is the text "True" or
// "False", not a bool.
LevelMG Row(int32_t level, const char* transition, int32_t map) {
    LevelMG r;
    r.LevelNum = level;
    r.Transition = transition;
    r.Map = map;
    return r;
}

TEST(PassLevel, DecidesSameMapNextMapOrTheFinalBoss) {
    const LevelMG stay = Row(2, "False", 0), move = Row(3, "True", 2), moveTooFar = Row(3, "True", 9);
    struct Case {
        const char* what;
        int32_t level, endBoss;
        const LevelMG* row;
        PassKind kind;
        int32_t scene;
        float load, reinforce;
    };
    const Case cases[] = {
        {"same map", 2, 30, &stay, PassKind::SameMap, -1, 0, 2},
        {"map change", 3, 30, &move, PassKind::NextMap, 2, 2, 5},
        // The final level comes next: the last scene whatever the row says.
        {"final boss over a same-map row", 4, 5, &stay, PassKind::FinalBoss, 6, 2, 5},
        {"final boss over a map row", 4, 5, &move, PassKind::FinalBoss, 6, 2, 5},
        {"final boss without a row", 29, 30, nullptr, PassKind::FinalBoss, 6, 2, 5},
        // Past the table, or a map that is not in the list: stay, never load nothing.
        {"no row", 40, 30, nullptr, PassKind::SameMap, -1, 0, 2},
        {"map out of range", 3, 30, &moveTooFar, PassKind::SameMap, -1, 0, 2},
    };
    for (const auto& c : cases) {
        // With 7 scenes the valid indices run from 0 to 6. Map 2 is loaded, map 9 falls back to
        // the same map, and the final boss takes 6. The boss comes when level + 1 equals endBoss,
        // as with 4 and 5 or 29 and 30; level 40 is past it and has no row. A scene of -1 means
        // that nothing is loaded.
        const PassLevelPlan p = PlanPassLevel(c.level, c.endBoss, c.row, 7);
        EXPECT_EQ(p.kind, c.kind) << c.what;
        EXPECT_EQ(p.sceneIndex, c.scene) << c.what;
        EXPECT_FLOAT_EQ(p.loadDelay, c.load) << c.what;
        EXPECT_FLOAT_EQ(p.reinforceDelay, c.reinforce) << c.what;
    }
}

// The counter keeps the highest level passed, not the number of passes: 1, 1, 2, 3 and then 2
// again leave it at 3.
TEST(PassLevel, LevelsReachedCounterIsCreatedThenRaisedOnePerPass) {
    TaskData t;
    TaskAdd(t, 1);
    EXPECT_EQ(t.TaskDic.at("2_0"), 1);
    TaskAdd(t, 1);
    EXPECT_EQ(t.TaskDic.at("2_0"), 1) << "a repeated pass of the same level counts once";
    TaskAdd(t, 2);
    TaskAdd(t, 3);
    EXPECT_EQ(t.TaskDic.at("2_0"), 3);
    TaskAdd(t, 2);
    EXPECT_EQ(t.TaskDic.at("2_0"), 3) << "a new run does not lower the record";
}

// The percentage comes from the ratio with its fraction cut off, so 0.579 gives 57%. Health of
// zero or less overrides the ratio.
TEST(HudText, HealthShowsZeroOnceHealthIsGone) {
    EXPECT_EQ(HpPercent(57, 0.579f), "57%");
    EXPECT_EQ(HpPercent(200, 1.0f), "100%");
    EXPECT_EQ(HpPercent(0, 0.35f), "0%") << "the ratio may still hold the last hit's value";
    EXPECT_EQ(HpPercent(-3, 0.1f), "0%");
}

// Here the value is rounded, not cut: 12.5 goes down to 12 and 13.5 up to 14, as a tie goes to the
// even neighbour, and 99.6 becomes 100.
TEST(HudText, FinalBossPercentRoundsHalfToEven) {
    EXPECT_EQ(BossHpPercent(0.125f), "12%");
    EXPECT_EQ(BossHpPercent(0.135f), "14%");
    EXPECT_EQ(BossHpPercent(0.5f), "50%");
    EXPECT_EQ(BossHpPercent(0.996f), "100%");
}

// The letter A takes the place of the number when the flag is set or the count is -1. An empty
// magazine is a real count and stays "0".
TEST(HudText, AmmoShowsInfinityForTheSwordAndMinusOne) {
    EXPECT_EQ(AmmoText(30, false), "30");
    EXPECT_EQ(AmmoText(0, false), "0");
    EXPECT_EQ(AmmoText(30, true), "A");
    EXPECT_EQ(AmmoText(-1, false), "A");
}

TEST(HudText, RageStateAndPortraitsAndGradeColours) {
    EXPECT_EQ(RageState(0.0f), 0);
    EXPECT_EQ(RageState(0.33f), 0);
    EXPECT_EQ(RageState(0.34f), 1);
    EXPECT_EQ(RageState(0.66f), 1);
    EXPECT_EQ(RageState(0.9f), 2);
    EXPECT_EQ(BossPortrait(3), "E_03");
    EXPECT_EQ(BossPortrait(21), "E_21");
    EXPECT_EQ(AchievementColour(3), engine::Vec4(1, 252 / 255.f, 0, 1));
    EXPECT_EQ(AchievementColour(7), engine::Vec4(1, 1, 1, 1));
}

TEST(LevelProgressLine, TextIconAndBarByLevel) {
    struct Case {
        int32_t level;
        const char *text, *icon;
        bool bar;
    };
    // Levels count from zero, so level 0 reads L1/30. Level 29 is the final one and has no bar.
    // The empty icon at level 2 means that there is no new icon to set.
    const Case cases[] = {
        {0, "L1/30", "img_lv1_1", true},
        {1, "L2/30", "img_lv2_1", true},
        {2, "L3/30", "", true},  // even levels keep the icon they had
        {29, "L30/30", "img_lv3_1", false},
    };
    for (const auto& c : cases) {
        const auto v = LevelProgress(c.level, 30);
        EXPECT_EQ(v.text, c.text);
        EXPECT_EQ(v.icon, c.icon) << c.level;
        EXPECT_EQ(v.showBar, c.bar) << c.level;
    }
}

TEST(LevelProgressLine, TheBarIsFullWhenTheLevelsEnemiesHaveCome) {
    // Ten enemies in batches of four: three intervals queue them all.
    float fill = 0;
    // One interval adds 4 / 10 = 0.4. Two reach 0.8 and three reach 1.2, so the sum can pass 1 and
    // whoever draws the bar has to limit it.
    for (int i = 0; i < 3; ++i) fill += ProgressStep(4, 10);
    EXPECT_GE(fill, 1.0f);
    EXPECT_FLOAT_EQ(ProgressStep(4, 0), 0) << "no level count yet: no step, no division by zero";
}

TEST(TargetMarker, HeightComesFromTheDigitsOfTheEnemysName) {
    // Gives three ranges of entries different values, so the result tells which entry was read: 0
    // for 0 to 4, 0.5 for 5 to 20 and 0.9 for 21. The digits of a name are joined, so "e1x2" reads
    // as 12.
    std::vector<float> offsets(22, 0.5f);
    for (int i = 0; i < 5; ++i) offsets[size_t(i)] = 0;
    offsets[21] = 0.9f;
    EXPECT_EQ(GetNumInString("e3(Clone)"), 3);
    EXPECT_EQ(GetNumInString("e1x2"), 12);
    EXPECT_EQ(GetNumInString("boss"), -1);
    EXPECT_FLOAT_EQ(CenterOffset(offsets, "e3"), 0);
    EXPECT_FLOAT_EQ(CenterOffset(offsets, "e7"), 0.5f);
    EXPECT_FLOAT_EQ(CenterOffset(offsets, "player_Boss"), 0.9f) << "no digits: entry 21";
    EXPECT_FLOAT_EQ(CenterOffset(offsets, "e99"), 0.9f) << "past the table: the last entry";
}

TEST(RageStreak, KillsCloseTogetherBuildAndAGapRestarts) {
    KillStreak s;
    struct Step {
        float now;
        int32_t shown;
    };
    // A gap of 2.5 s, from 11 to 13.5, still continues the streak; the 2.6 s from 13.5 to 16.1
    // starts it over at 1.
    const Step steps[] = {{10, 1}, {11, 2}, {13.5f, 3}, {16.1f, 1}, {16.2f, 2}};
    for (const auto& st : steps) EXPECT_EQ(s.OnRageKill(st.now), st.shown) << st.now;
    // Leaving rage stores -1. The kill at 17 comes 0.8 s after the last one, and simply adding one
    // to -1 would show 0.
    s.LeaveRage();
    EXPECT_EQ(s.overkillcount, -1);
    // Rage can restart within 2.5 s of the last kill; the streak starts at 1, not 0.
    EXPECT_EQ(s.OnRageKill(17), 1);
}

}  // namespace
