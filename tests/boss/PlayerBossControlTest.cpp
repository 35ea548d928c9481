/*
 * Plays the whole boss through its fight, stepping frames and reading its public state, its live
 * projectiles and the markers under gamebase. The first group follows the health bar, the phase
 * changes and the death; the second follows the attacks of phases 1 to 4. A typical test places
 * the boss, waits for the bar to fill, deals enough damage with Hurt to cross a threshold, and
 * steps on until the wanted phase begins. Hurt does nothing while the bar fills or a
 * transformation plays, so the waiting cannot be left out.
 */
#include "BossFixture.h"

using engine::Vec3;

namespace {
class BossPhases : public BossTest {};
class BossAttacks : public BossTest {
protected:
    // One phase a frame at most, each after its transformation: frames
    // until the boss has reached phase p.
    void ToPhase(PlayerBossControl* b, int p) {
        // Damage past several thresholds is still worked off one phase at a time, with a two
        // second transformation between. The loop stops as the last one starts, which is why
        // callers then wait two more seconds. A failed assertion here leaves only this helper, not
        // the test.
        for (int i = 0; i < 1000 && b->m_AtkTypeCount != p; ++i) Frame();
        ASSERT_EQ(b->m_AtkTypeCount, p);
    }
};
}  // namespace

TEST_F(BossPhases, BarFillsInAboutAHundredFramesWhileTheBossCannotBeHurt) {
    PlayerBossControl* b = Boss();
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->maxlife, 4000);
    // The bar gains about 4000 / 100 = 40 a frame, so frame 50 stands at 2000, and the profile
    // holds the same as a share of the maximum, 0.5.
    Frame(50);
    EXPECT_NEAR(b->life, 2000, 1);
    EXPECT_NEAR(profile->PlayerBossHpValue, 0.5f, 1e-3);
    b->Hurt(500, false, true);
    EXPECT_NEAR(b->life, 2000, 1);
    EXPECT_FALSE(b->isStart);
    Frame(51);
    EXPECT_FLOAT_EQ(b->life, 4000);
    EXPECT_TRUE(b->isStart);
    EXPECT_FALSE(b->m_Invincible);
}

TEST_F(BossPhases, EachSegmentOfHealthBringsTheNextPhaseAndItsWeapon) {
    PlayerBossControl* b = Boss();
    ASSERT_NE(b, nullptr);
    // Damage adds up from row to row. The first life runs 4000, 3000, 2999, 2000, 1999, 1000, 999,
    // 1, 0: a phase changes only once life is below its mark, not on it. The second life starts at
    // 3000 and changes at 1499.
    struct Step {
        float damage;
        int phase, weapon;
    } steps[] = {
        {1000, 1, 1},  // exactly three quarters left: not yet
        {1, 2, 2},     {999, 2, 2}, {1, 3, 3}, {999, 3, 3}, {1, 4, 1},
        {998, 4, 1},   {1, 5, 7},  // the first life is spent: the second fills
        {1500, 5, 7},  // half of the second life left: not yet
        {1, 6, 6},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "down to phase " << s.phase << " after " << s.damage);
        // Needed before each blow, as a transformation or the refill before phase 5 would swallow
        // the damage.
        UntilReady(b);
        ASSERT_FALSE(b->m_Invincible);
        b->Hurt(int64_t(s.damage), false, true);
        // Read between the blow and the frame because the phase moves in the update, not in Hurt.
        // If Hurt moved it, the checks for a phase change below would be skipped.
        const int before = b->m_AtkTypeCount;
        Frame();
        EXPECT_EQ(b->m_AtkTypeCount, s.phase);
        EXPECT_EQ(b->m_UseWeaponId, s.weapon);
        if (s.phase != before) {
            // The transformation: invincible, still, for two seconds.
            EXPECT_TRUE(b->m_Invincible);
            EXPECT_TRUE(b->m_IsChangeTime);
            const float life = b->life;
            b->Hurt(100, false, true);
            EXPECT_FLOAT_EQ(b->life, life);
        }
        if (s.phase == 5 && before == 4) {
            // The second life is twice hp5, 2 * 1500, and fills from the start like the first.
            EXPECT_FLOAT_EQ(b->maxlife, 3000);
            EXPECT_TRUE(b->IsAddHp);
        }
    }
    EXPECT_EQ(bossDie, 0);
    UntilReady(b);
    // Takes the 1499 left after the last row down to exactly 0, which ends the fight as no third
    // life follows.
    b->Hurt(1499, false, true);
    Frame();
    EXPECT_EQ(bossDie, 1);
    EXPECT_EQ(b->m_AniRun, 3);
    Seconds(1);
    EXPECT_EQ(bossDie, 1);  // reported once
}

TEST_F(BossPhases, ATransformationLastsTwoSeconds) {
    PlayerBossControl* b = Boss();
    UntilReady(b);
    b->Hurt(1001, false, true);
    Frame();
    ASSERT_EQ(b->m_AtkTypeCount, 2);
    // The transformation began on the frame above: 126 frames later it still runs, and 128 frames,
    // a full two seconds, end it.
    Seconds(2.0f - 2 * dt);
    EXPECT_TRUE(b->m_IsChangeTime);
    Frame(2);
    EXPECT_FALSE(b->m_IsChangeTime);
}

TEST_F(BossPhases, PausedPlayFreezesTheTransformation) {
    PlayerBossControl* b = Boss();
    UntilReady(b);
    b->Hurt(1001, false, true);
    Frame();
    LevelSmoething::IsGamePlay = false;
    // Much longer than the two seconds of a transformation, so a timer that ran on during a pause
    // would be caught.
    Seconds(5);
    EXPECT_TRUE(b->m_IsChangeTime);
    LevelSmoething::IsGamePlay = true;
    Seconds(2);
    EXPECT_FALSE(b->m_IsChangeTime);
}

TEST_F(BossAttacks, BetweenHalfReachAndReachTheBossKeepsDoingWhatItDid) {
    // Starting at 12, past range1 of 10, makes the boss walk first; between 5 and 10 it keeps its
    // last state, so what it does there depends on how it got there.
    PlayerBossControl* b = Boss(Vec3(0, 0, 12));
    UntilReady(b);
    // Walking in from beyond reach, it keeps walking past 10 down to 5.
    Seconds(1.5f);
    const float d = glm::length(b->transform->position());
    ASSERT_LT(d, 10);
    ASSERT_GT(d, 5);
    EXPECT_TRUE(b->StartMove);
    EXPECT_EQ(Live(0), 0u);
    Seconds(3);
    EXPECT_LT(glm::length(b->transform->position()), 5.0f);
    EXPECT_TRUE(b->IsAtk1);
    // Set back to 7, it stands and keeps shooting.
    b->transform->SetPosition(Vec3(0, 0, 7));
    const size_t shots = Live(0);
    Seconds(1);
    EXPECT_FLOAT_EQ(b->transform->position().z, 7);
    EXPECT_GT(Live(0), shots);
}

TEST_F(BossAttacks, GunFiresAtOnceInReachThenOncePerInterval) {
    // At 3 the boss is inside half its reach, so it shoots without walking first.
    PlayerBossControl* b = Boss(Vec3(0, 0, 3));
    UntilReady(b);
    Frame();
    EXPECT_EQ(Live(0), 1u);
    // Atkspeed1 is 0.5 s, or 32 frames. After 30 there is still one shot, and two frames more
    // bring the second.
    Seconds(0.5f - 2 * dt);
    EXPECT_EQ(Live(0), 1u);
    Frame(2);
    EXPECT_EQ(Live(0), 2u);
    Seconds(1);
    EXPECT_EQ(Live(0), 4u);
}

TEST_F(BossAttacks, ArrowVolleyFallsOneSecondAfterItsMarkerThenArrowByArrow) {
    PlayerBossControl* b = Boss(Vec3(0, 0, 60));  // far out of gun reach
    UntilReady(b);
    // The first volley comes firetime1 (4 s) after the bar is full; its
    // four arrows 1 s later, then one every 4 / 4 s.
    Seconds(4 + 2 - 0.05f);
    EXPECT_EQ(Live(0), 0u);
    Seconds(0.1f);
    EXPECT_EQ(Live(0), 1u);
    Seconds(3);
    EXPECT_EQ(Live(0), 4u);
}

TEST_F(BossAttacks, LasersWarnThenSweepRightAndLeftThenLeave) {
    PlayerBossControl* b = Boss(Vec3(0, 0, 60));
    UntilReady(b);
    // Leaves 1999 of 4000, just under half, so the boss goes through phase 2 to phase 3.
    b->Hurt(2001, false, true);
    ToPhase(b, 3);
    Seconds(2);  // transformation
    Frame();     // warning lines
    EXPECT_TRUE(b->StartAtk3);
    EXPECT_EQ(Live(2), 0u);
    Seconds(0.5f);
    ASSERT_EQ(Live(2), 3u);
    EXPECT_EQ(PlayerCtrl::laserblist.size(), 3u);
    EXPECT_TRUE(b->m_Invincible);
    const float yaw0 = b->transform->eulerAngles().y;
    // Wait 0.5 s, right by 30 over 1 s, then left to 60 past the start over 2 s.
    Seconds(1.5f);
    // The remainder folds the difference into -180 to 180, so a yaw that wraps past 360 still
    // compares correctly.
    EXPECT_NEAR(std::remainder(b->transform->eulerAngles().y - yaw0 - 30, 360.0f), 0, 1.5f);
    Seconds(2.1f);
    EXPECT_NEAR(std::remainder(b->transform->eulerAngles().y - yaw0 + 60, 360.0f), 0, 1.5f);
    EXPECT_EQ(Live(2), 0u);
    // The beams must leave the hero's list as well as play, or it would go on naming beams already
    // back in the pool.
    EXPECT_TRUE(PlayerCtrl::laserblist.empty());
    EXPECT_FALSE(b->m_Invincible);
    EXPECT_GT(b->StopTime3, 1.5f);
}

TEST_F(BossAttacks, SpreadBulletsFanOutAroundTheBossYaw) {
    // From the third value on, the pairs lie evenly around 0.5: -5.5 and 6.5 are 6 away, -11.5 and
    // 12.5 are 12 away.
    const float want[] = {-2.5f, 0.5f, -5.5f, 6.5f, -11.5f, 12.5f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(PlayerBossControl::SpreadOffset(i), want[i]) << i;
}

TEST_F(BossAttacks, LaserBeamsStepOutToAlternateSides) {
    // Beam i stands i * 20 degrees from -2.5, odd ones to the plus side and even ones to the minus
    // side: 17.5, then -42.5, then 57.5.
    const float want[] = {-2.5f, 17.5f, -42.5f, 57.5f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(PlayerBossControl::LaserOffset(i, 20), want[i]) << i;
}

TEST_F(BossAttacks, BombReachesOneAndAHalf) {
    struct Case {
        Vec3 hero;
        bool hit;
    } cases[] = {{Vec3(1.5f, 0, 0), true}, {Vec3(0, 0, -1.6f), false}, {Vec3(1, 0, 1), true}, {Vec3(1.2f, 0, 1.2f), false}};
    // Height is ignored and the edge counts as a hit. The reach is a circle, not a square: (1, 1)
    // is 1.41 away and hits, (1.2, 1.2) is 1.70 away and misses.
    for (const Case& c : cases) EXPECT_EQ(PlayerBossControl::BombHits(Vec3(0, 5, 0), c.hero), c.hit) << c.hero.x;
}

TEST_F(BossAttacks, BombardmentMakesTheBossInvincibleForTwoSecondsThenBombsFallEverySecond) {
    PlayerBossControl* b = Boss(Vec3(0, 0, 3));
    UntilReady(b);
    b->Hurt(3001, false, true);
    ToPhase(b, 4);
    Seconds(2);
    Frame();
    EXPECT_TRUE(b->SkillStart4);
    EXPECT_TRUE(b->m_Invincible);
    Seconds(2);
    EXPECT_TRUE(b->SkillEnd);
    EXPECT_FALSE(b->m_Invincible);
    // A marker a second, each blowing up 1 s after it was laid.
    auto count = [](const char* name) {
        int n = 0;
        // Objects waiting to be destroyed are still children until the frame ends, so they are
        // left out.
        for (engine::SceneObject* c : GameEnter::gamebase->children())
            if (c->name() == name && !c->destroyPending()) ++n;
        return n;
    };
    Frame();
    EXPECT_EQ(count("enemyBossBullets_skill4_1"), 1);
    EXPECT_EQ(count("enemyBossBullets_skill4_2"), 0);
    Seconds(1);
    // Still one marker: the first has blown up and the second has just been laid. Blast objects
    // stay longer, so a second later there are two.
    EXPECT_EQ(count("enemyBossBullets_skill4_1"), 1);
    EXPECT_EQ(count("enemyBossBullets_skill4_2"), 1);
    Seconds(1);
    EXPECT_EQ(count("enemyBossBullets_skill4_2"), 2);
}

TEST_F(BossAttacks, ABossLeavingMidSweepTakesItsBeamsAndComesBackFresh) {
    PlayerBossControl* b = Boss(Vec3(0, 0, 60));
    UntilReady(b);
    b->Hurt(2001, false, true);
    ToPhase(b, 3);
    // Two seconds of transformation and half a second of warning, then a little more, so the beams
    // are out.
    Seconds(2.6f);
    ASSERT_EQ(Live(2), 3u);
    b->Exit();  // the run is lost mid-sweep
    EXPECT_EQ(Live(2), 0u);
    EXPECT_TRUE(PlayerCtrl::laserblist.empty());
    EXPECT_FLOAT_EQ(profile->PlayerBossHpValue, 0);
    PlayerBossControl* again = nullptr;
    for (int i = 0; i < 20 && again != b; ++i) {
        again = dynamic_cast<PlayerBossControl*>(PoolManager::GetObj(BaseObjType::enemyBoss, 0));
        // Another boss from the pool is put back at once, and the search goes on until the first
        // one returns.
        if (again != b && again) again->Exit();
    }
    ASSERT_EQ(again, b);
    again->Init();
    EXPECT_EQ(again->m_AtkTypeCount, 1);
    EXPECT_EQ(again->m_UseWeaponId, 1);
    EXPECT_TRUE(again->IsAddHp);
    EXPECT_FALSE(again->m_Invincible && !again->IsAddHp);
    EXPECT_FLOAT_EQ(again->maxlife, 4000);
    // Longer than a transformation and than the fill, so a timer left from the old run would show.
    Seconds(3);
    EXPECT_FALSE(again->m_IsChangeTime);  // nothing of the old phase change is left
    EXPECT_EQ(again->m_AtkTypeCount, 1);
}

namespace {
struct Markers {
    int made = 0, shown = 0;
};
Markers CountMarkers(const char* name) {
    Markers m;
    for (engine::SceneObject* c : GameEnter::gamebase->children())
        if (c->name() == name && !c->destroyPending()) {
            // Counts hidden markers too, so a steady total shows that warnings are reused and not
            // made anew.
            ++m.made;
            m.shown += c->activeSelf();
        }
    return m;
}
}  // namespace

// The laser warnings are made when the boss arrives; every sweep after that
// shows them again for ten seconds instead of making and destroying lines.
TEST_F(BossAttacks, LaserWarningsAreMadeOnArrivalStayTenSecondsAndAreReused) {
    BOSSAI row = BossRow();
    row.dizztime = 2.3;  // a sweep every 5.3 s: a warning comes down between two sweeps
    // The row is replaced before the boss arrives, because the warnings are made on arrival.
    ASSERT_TRUE(BOSSAITable::SetRows({row}));
    PlayerBossControl* b = Boss(Vec3(0, 0, 60));
    const Markers arrived = CountMarkers("PlayerBossAtk3");
    EXPECT_GE(arrived.made, 6) << "two sweeps' warnings overlap";
    EXPECT_EQ(arrived.shown, 0);
    UntilReady(b);
    b->Hurt(2001, false, true);
    ToPhase(b, 3);
    Seconds(2);
    Frame();
    ASSERT_TRUE(b->StartAtk3);
    EXPECT_EQ(CountMarkers("PlayerBossAtk3").shown, 3);
    // The second sweep came at 5.3 s and the third is due at 10.6 s, so 9.9 s shows two sets of
    // three and 10.1 s only the second set.
    Seconds(9.9f);
    EXPECT_EQ(CountMarkers("PlayerBossAtk3").shown, 6) << "the first sweep's and the second's";
    Seconds(0.2f);
    EXPECT_EQ(CountMarkers("PlayerBossAtk3").shown, 3) << "the first sweep's warnings are down after ten seconds";
    for (int sweep = 0; sweep < 6; ++sweep) {
        // One sweep period per turn, so each sample falls at the same point of the cycle.
        Seconds(5.3f);
        const Markers now = CountMarkers("PlayerBossAtk3");
        EXPECT_EQ(now.made, arrived.made) << "sweep " << sweep;
        EXPECT_GE(now.shown, 3) << "sweep " << sweep;
    }
    b->Exit();
    EXPECT_EQ(CountMarkers("PlayerBossAtk3").shown, 0) << "a boss leaving play takes its warnings";
}

TEST_F(BossAttacks, SpreadWarningIsShownForItsAlertTimeAndReused) {
    PlayerBossControl* b = Boss(Vec3(0, 0, 3));
    const int made = CountMarkers("PlayerBossAtk2").made;
    EXPECT_GE(made, 1);
    UntilReady(b);
    b->Hurt(1001, false, true);
    ToPhase(b, 2);
    Seconds(2);
    int most = 0, seen = 0;
    // Twelve seconds: a warning every 3 s, each up for half a second.
    for (int i = 0; i < int(12 / dt); ++i) {
        Frame();
        const Markers now = CountMarkers("PlayerBossAtk2");
        EXPECT_EQ(now.made, made);
        most = std::max(most, now.shown);
        // Adds up frames with a warning on show, so seen * dt is the total time: 4 * 0.5 = 2 s, or
        // 128 frames, give or take three.
        seen += now.shown;
    }
    EXPECT_EQ(most, 1);
    EXPECT_NEAR(seen * dt, 4 * 0.5f, 3 * dt) << "four warnings of half a second";
}

TEST_F(BossAttacks, WarningsThatWentWithASceneAreMadeAgainWhenTheBossArrivesAgain) {
    PlayerBossControl* b = Boss(Vec3(0, 0, 60));
    const int made = CountMarkers("PlayerBossAtk3").made;
    ASSERT_GT(made, 0);
    for (engine::SceneObject* c : GameEnter::gamebase->children())
        if (c->name() == "PlayerBossAtk3") engine::SceneObject::Destroy(c);
    engine::World::Get().RunEndOfFrame();
    ASSERT_EQ(CountMarkers("PlayerBossAtk3").made, 0);
    // Init must notice that the lines it kept are gone and make the same number again.
    b->Init();
    EXPECT_EQ(CountMarkers("PlayerBossAtk3").made, made);
}
