/*
 * Tests the gun's trigger, magazine, reload, rage, spread and burst against the small level of
 * WeaponFixture.h. A test sets Stats, takes a gun with Hold, fires, and moves time with Frames,
 * which runs burst volleys and reloads. Ammo lives in the profile rather than in the gun, so it
 * survives when the gun is replaced.
 */
#include "tests/weapons/WeaponFixture.h"

#include "game/framework/GMsg.h"

using engine::Vec3;

namespace {
class Weapons : public WeaponWorld {};

// Yaws of the live projectiles relative to the hero's true facing (+z here).
std::vector<float> RelativeYaws(const std::vector<Bullet*>& live) {
    std::vector<float> out;
    for (Bullet* b : live) {
        float y = WeaponWorld::YawOf(*b);
        // Rounding removes the small errors of the rotation maths, so whole degrees can be
        // compared exactly; a -0 still equals 0.
        out.push_back(std::round(y));
    }
    return out;
}
}  // namespace

TEST_F(Weapons, TriggerWaitsStrictlyLongerThanTheInterval) {
    Stats(0.5f, 10, 1);
    WeaponObj& w = Hold(1);
    ASSERT_TRUE(w.CanFire());
    w.Fire();
    const double pulled = engine::Time::time;
    struct Case {
        double after;
        bool ready;
    } cases[] = {{0.0, false}, {0.25, false}, {0.49, false}, {0.51, true}, {3.0, true}};
    for (const Case& c : cases) {
        // Sets the clock from the moment of the pull instead of adding to it, so the cases do not
        // build on each other.
        engine::Time::time = pulled + c.after;
        EXPECT_EQ(w.CanFire(), c.ready) << c.after << " s after the pull";
    }
}

TEST_F(Weapons, EmptyMagazineReloadsAfterTheReloadTimeAndRefillsIt) {
    Stats(0.1f, 2, 1.5f);
    profile->SetAddReload(0.5f);  // reload takes 1 s
    float indicator = 0;
    Msger::AddValue(GMsg::CheckAmmo, MsgHandlerKey::Of(this, 1), [&](const std::any& v) { indicator = MsgValue<float>(v); });
    WeaponObj& w = Hold(1);
    w.Fire();
    // 0.15 s, enough to pass the 0.1 s interval.
    Frames(3);
    w.Fire();
    EXPECT_EQ(profile->CurrentAmmoCount(), 0);
    EXPECT_TRUE(w.Reloading());
    EXPECT_FLOAT_EQ(indicator, 1.0f);
    Frames(19);  // 0.95 s
    EXPECT_EQ(profile->CurrentAmmoCount(), 0);
    EXPECT_FALSE(w.CanFire());
    // Brings the total to 1.05 s, past the 1 s reload.
    Frames(2);
    EXPECT_EQ(profile->CurrentAmmoCount(), 2);
    EXPECT_FALSE(w.Reloading());
    EXPECT_TRUE(w.CanFire());
}

TEST_F(Weapons, ReloadDueDuringAPauseCompletesOnTheFirstFrameOfPlay) {
    Stats(0.1f, 1, 1);
    WeaponObj& w = Hold(1);
    w.Fire();
    engine::Time::time += 5;  // paused: the reload queue is not stepped
    EXPECT_EQ(profile->CurrentAmmoCount(), 0);
    // One update with no further time is enough, since the reload is already overdue.
    TweenCore::Update();
    EXPECT_EQ(profile->CurrentAmmoCount(), 1);
}

TEST_F(Weapons, ReloadLostWithAMapChangeStartsAgainForTheNewHero) {
    Stats(0.1f, 1, 1);
    Hold(1).Fire();
    ASSERT_TRUE(weapon->Reloading());
    // Leaving the map drops every reload queue and the old hero's weapon.
    TweenCore::Clear();
    weapon.reset();
    WeaponObj& fresh = Hold(1);
    // The new gun finds the profile's magazine still at 0. It must refuse to fire and be reloading
    // by the time the next line asks, or the hero would stay without ammo.
    EXPECT_FALSE(fresh.CanFire());
    EXPECT_TRUE(fresh.Reloading());
    Frames(21);
    EXPECT_EQ(profile->CurrentAmmoCount(), 1);
    EXPECT_TRUE(fresh.CanFire());
}

TEST_F(Weapons, RageSpendsNoAmmoAndAReloadStartedBeforeItStillCompletes) {
    Stats(0.1f, 1, 1);
    WeaponObj& w = Hold(1);
    w.Fire();
    ASSERT_TRUE(w.Reloading());
    w.InAngry(true);
    // 1.05 s, so the reload begun before the rage ends and the magazine holds 1.
    Frames(21);
    EXPECT_EQ(profile->CurrentAmmoCount(), 1);
    for (int i = 0; i < 5; ++i) {
        Frames(3);
        ASSERT_TRUE(w.CanFire());
        w.Fire();
    }
    // Five shots in rage leave the single round unspent.
    EXPECT_EQ(profile->CurrentAmmoCount(), 1);
    EXPECT_FALSE(w.Reloading());
}

TEST_F(Weapons, RageRaisesProjectileSpeedAndKnockBack) {
    Stats(0.1f, 5, 1);
    WeaponObj& w = Hold(1);
    EXPECT_FLOAT_EQ(w.realmovespeed, 10);
    EXPECT_FLOAT_EQ(w.realrepel, 1);
    w.InAngry(true);
    EXPECT_FLOAT_EQ(w.realmovespeed, 20);
    EXPECT_FLOAT_EQ(w.realrepel, 1.5f);
}

// The first projectile flies straight, then pairs open at 5, 15 and 25 degrees. Table id 2 has two
// pairs of its own, and each split adds one more, so one split gives it 2 * 3 + 1 = 7 projectiles.
TEST_F(Weapons, FansSpreadAroundTheTrueFacing) {
    struct Case {
        int32_t tableId, split;
        std::vector<float> yaws;
    } cases[] = {
        {2, 0, {0, 5, -5, 15, -15}},
        {1, 1, {0, 5, -5}},
        {2, 1, {0, 5, -5, 15, -15, 25, -25}},
        {1, 0, {0}},
    };
    for (const Case& c : cases) {
        // Drops the projectiles of the previous case so that Live sees only this volley.
        MonoBase::Instance->ReSetUpdate();
        profile->SetAtkSplitCount(c.split);
        Stats(0.1f, 5, 1);
        Hold(c.tableId).Fire();
        EXPECT_EQ(RelativeYaws(Live()), c.yaws) << "table id " << c.tableId << " split " << c.split;
    }
}

TEST_F(Weapons, BurstReleasesVolleysATenthApartOnOneCartridgeAndOneRoll) {
    Stats(0.1f, 5, 1);
    profile->SetBurstAtkCount(3);
    profile->SetBaseCrit(0.5f);
    profile->SetBaseCritAtk(2);
    // With a crit chance of one half, several pulls make it likely that both outcomes are met.
    for (int pull = 0; pull < 6; ++pull) {
        MonoBase::Instance->ReSetUpdate();
        profile->SetCurrentAmmoCount(5);
        Hold(1).Fire();
        EXPECT_EQ(Live().size(), 1u);
        // Still one volley at 0.099 s, the second at 0.101 s and the third at 0.201 s.
        Frames(1, 0.099f);
        EXPECT_EQ(Live().size(), 1u);
        Frames(1, 0.002f);
        EXPECT_EQ(Live().size(), 2u);
        Frames(1, 0.1f);
        ASSERT_EQ(Live().size(), 3u);
        EXPECT_EQ(profile->CurrentAmmoCount(), 4);
        const auto live = Live();
        for (Bullet* b : live) {
            // Each volley carries the roll made at the pull, so a burst is critical as a whole or
            // not at all.
            EXPECT_EQ(b->Crit, live[0]->Crit);
            EXPECT_FLOAT_EQ(b->CritValue, live[0]->Crit ? 2.0f : 1.0f);
        }
    }
}

TEST_F(Weapons, BurstStepsAfterTheHeroIsGoneDoNothing) {
    Stats(0.1f, 5, 1);
    profile->SetBurstAtkCount(3);
    Hold(1).Fire();
    weapon.reset();
    // 0.25 s, past the time when both remaining volleys would have been due.
    Frames(5);
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(Weapons, EmptyBulletPoolStillUsesTheCartridge) {
    Stats(0.1f, 5, 1);
    // Table id 8 draws from pool 7.
    PoolManager::bulletpool.erase(7);
    Hold(8).Fire();
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(profile->CurrentAmmoCount(), 4);
}

TEST_F(Weapons, ProjectilesTakeRangeSpeedAndKnockBackFromTheGun) {
    Stats(0.1f, 5, 1, 100, 8);
    profile->SetAddAtkRange(2);
    Hold(1).Fire();
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    // Base range 8 plus the added 2. At speed 10 that distance takes the 1 s checked as lifetime.
    EXPECT_FLOAT_EQ(live[0]->range, 10);
    EXPECT_FLOAT_EQ(live[0]->movespeed, 10);
    EXPECT_NEAR(live[0]->lifetime, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(live[0]->repel, 1);
}

TEST_F(Weapons, FirePitchFollowsTheIntervalAndStaysFinite) {
    struct Case {
        float base, current, pitch;
    } cases[] = {{1, 1, 1}, {1, 0.5f, 2}, {1, 0, 1}, {0, 1, 1}, {1, 0.01f, 3}, {0.2f, 1, 0.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(WeaponObj::FirePitch(c.base, c.current), c.pitch);
}

TEST_F(Weapons, PoolKindZeroMakesTheRightProjectileForEachGun) {
    EXPECT_NE(dynamic_cast<BallLaserBullet*>(MakeProjectile(0, 6).get()), nullptr);
    EXPECT_NE(dynamic_cast<LaserBullet*>(MakeProjectile(0, 2).get()), nullptr);
    // The other pooled guns must get a projectile that is neither kind of laser.
    for (int id : {0, 1, 4, 7}) {
        auto made = MakeProjectile(0, id);
        EXPECT_EQ(dynamic_cast<LaserBullet*>(made.get()), nullptr);
        EXPECT_EQ(dynamic_cast<BallLaserBullet*>(made.get()), nullptr);
        EXPECT_NE(dynamic_cast<Bullet*>(made.get()), nullptr);
    }
}

TEST_F(Weapons, AReloadUpgradedToNothingStillTakesAMomentAndEnds) {
    Stats(0.1f, 1, 2);
    profile->SetAddReload(2);  // reload time 0
    float indicator = 0;
    Msger::AddValue(GMsg::CheckAmmo, MsgHandlerKey::Of(this, 2), [&](const std::any& v) { indicator = MsgValue<float>(v); });
    Hold(1).Fire();
    // The indicator is sent a reload time, which must stay finite and above zero even when the
    // upgrades cancel the whole 2 s.
    EXPECT_TRUE(std::isfinite(indicator));
    EXPECT_GT(indicator, 0);
    Frames(3);
    EXPECT_EQ(profile->CurrentAmmoCount(), 1);
}
