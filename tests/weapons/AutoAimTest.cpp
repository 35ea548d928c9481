/*
 * Checks which enemy AutoAim picks and what it does when there is none. The table test calls
 * SearchTarget from the origin with a fresh set of enemies and walls for each case; the other
 * tests go through Update, where the marker message and the waiting attack tutorial are handled.
 * The tutorial state is supplied through the WeaponTargets callbacks.
 */
#include "tests/weapons/WeaponFixture.h"

#include "game/combat/AutoAim.h"
#include "game/combat/FireCore.h"
#include "game/framework/GMsg.h"

using engine::Vec3;

namespace {
class Aim : public WeaponWorld {
protected:
    void SetUp() override {
        WeaponWorld::SetUp();
        Stats(0.1f, 10, 1, 100, 5);
        aim = AutoAim::Instance();
        // AutoAim is a shared instance, so a target found by an earlier test would still be set.
        aim->ClearTargetData();
        FireCore::FireMode = FireMode::AutoAim;
    }
    AutoAim* aim = nullptr;
};
}  // namespace

TEST_F(Aim, NearestVisibleLivingEnemyInRangeIsTheTarget) {
    struct Case {
        const char* what;
        std::vector<Vec3> enemies;
        std::vector<bool> alive;
        std::vector<Wall> walls;
        bool guide;
        int expected;  // index, -1 = none
    } cases[] = {
        {"exactly at the range", {{5, 0, 0}}, {true}, {}, false, 0},
        {"just beyond it", {{5.01f, 0, 0}}, {true}, {}, false, -1},
        {"ties keep the earlier one", {{0, 0, 3}, {3, 0, 0}}, {true, true}, {}, false, 0},
        {"nearest wins", {{0, 0, 4}, {2, 0, 0}}, {true, true}, {}, false, 1},
        {"a wall hides the nearest", {{0, 0, 2}, {0, 0, -4}}, {true, true}, {{-2, 1, 2, 1.2f}}, false, 1},
        {"the dying are skipped", {{0, 0, 2}, {0, 0, 4}}, {false, true}, {}, false, 1},
        {"the tutorial's range is 6", {{0, 0, 5.9f}}, {true}, {}, true, 0},
        {"...whatever the gun", {{0, 0, 6.1f}}, {true}, {}, true, -1},
    };
    for (const Case& c : cases) {
        enemies.clear();
        // alive is read by the enemy's index, so both lists in a case must have the same length.
        for (size_t i = 0; i < c.enemies.size(); ++i) AddEnemy(c.enemies[i]).alive = c.alive[i];
        // A wall is min x, min z, max x, max z: {-2, 1, 2, 1.2} crosses the line to z = 2 but
        // leaves the enemy at z = -4 in view.
        walls = c.walls;
        const bool guide = c.guide;
        // Captured by value, because the callback outlives this turn of the loop.
        WeaponTargets::GuideRunning = [guide] { return guide; };
        // With the gun reaching 20, missing the enemy at 6.1 shows that the tutorial's 6 replaces
        // the gun's range.
        if (guide) profile->SetBaseAtkRange(20);
        else profile->SetBaseAtkRange(5);
        const bool found = aim->SearchTarget(Vec3(0));
        EXPECT_EQ(found, c.expected >= 0) << c.what;
        EXPECT_EQ(aim->m_CurTarget, c.expected >= 0 ? enemies[size_t(c.expected)]->handle() : nullptr) << c.what;
        if (!found) {
            EXPECT_FLOAT_EQ(aim->m_CurDis, AutoAim::kNoTarget) << c.what;
        }
    }
}

TEST_F(Aim, WithoutEnemiesTheMarkerIsHiddenAndTheTargetDropped) {
    int hidden = 0;
    Msger::AddNull(GMsg::HideFireTargetSym, MsgHandlerKey::Of(this, 1), [&] { ++hidden; });
    AddEnemy(Vec3(0, 0, 2));
    ASSERT_TRUE(aim->SearchTarget(Vec3(0)));
    enemies.clear();
    WeaponTargets::Invalidate();
    aim->Update();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(aim->m_CurTarget, nullptr);
}

TEST_F(Aim, AWaitingAttackTutorialResumesOnceATargetExistsEvenInManualMode) {
    FireCore::FireMode = FireMode::ManualAim;
    int resumed = 0;
    bool waiting = true;
    // Captured by reference, so once the resume callback clears waiting, the last Update sees it
    // and does not resume a second time.
    WeaponTargets::GuideWaitsForAttack = [&] { return waiting; };
    WeaponTargets::GuideAttackResume = [&] {
        ++resumed;
        waiting = false;
    };
    aim->Update();
    EXPECT_EQ(resumed, 0);
    AddEnemy(Vec3(0, 0, 2));
    aim->Update();
    aim->Update();
    EXPECT_EQ(resumed, 1);
}
