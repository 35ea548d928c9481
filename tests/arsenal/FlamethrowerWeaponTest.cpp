/*
 * Fires the flamethrower at recorded foes and checks whom the cone reaches, what a shot costs,
 * which of the two flames is visible and when the weapon is armed again. Torch sets the profile
 * and builds the weapon, the test then adds foes and calls Fire directly, and the results are read
 * from the foes, the profile's ammunition and the weapon's own fields. Messages sent through Msger
 * stand in for the player's release of the trigger.
 */
#include "game/combat/FlamethrowerWeapon.h"

#include "game/framework/GMsg.h"
#include "tests/arsenal/ArsenalFixture.h"

using engine::Vec3;

namespace {
class Flame : public ArsenalWorld {
protected:
    // The cast is unchecked and relies on the factory giving table id 4 this class, which the
    // ArsenalRouting test confirms.
    FlamethrowerWeapon& Torch(int ammo = 10) {
        Stats(40, 0.1f, ammo, 4.5f);
        return static_cast<FlamethrowerWeapon&>(Hold(4));
    }
    // A reference whose object is gone counts as not shown.
    static bool Shown(const engine::ObjectRef& r) { return r.Get() && r.Get()->activeSelf(); }
};
}  // namespace

TEST_F(Flame, ConeReachIsTheRangeUntruncatedAndItsAngleTheRowsAngel) {
    FlamethrowerWeapon& f = Torch();
    // The row's angle of 60 is the full width, so the limit is 30 degrees to each side: 0.5 rad is
    // inside and 0.6 rad outside.
    struct Case {
        Vec3 pos;
        bool hit;
    } cases[] = {
        {Vec3(0, 0, 4.4f), true},                          // inside 4.5, not cut to 4
        {Vec3(0, 0, 4.6f), false},                         // beyond reach
        {Vec3(std::sin(0.5f) * 2, 0, std::cos(0.5f) * 2), true},  // 28.6 degrees off
        {Vec3(std::sin(0.6f) * 2, 0, std::cos(0.6f) * 2), false}, // 34.4 degrees off
        {Vec3(0, 0, -1), false},
    };
    std::vector<Foe*> fs;
    for (const Case& c : cases) fs.push_back(&AddFoe(c.pos));
    f.Fire();
    for (size_t i = 0; i < fs.size(); ++i)
        EXPECT_EQ(fs[i]->hits.size(), cases[i].hit ? 1u : 0u) << "case " << i;
    EXPECT_EQ(fs[0]->hits[0], 40);
}

TEST_F(Flame, EachShotTicksOnceAndUsesOneCartridge) {
    FlamethrowerWeapon& f = Torch(3);
    Foe& e = AddFoe(Vec3(0, 0, 2));
    f.Fire();
    EXPECT_EQ(profile->CurrentAmmoCount(), 2);
    Frames(3);
    f.Fire();
    EXPECT_EQ(e.hits.size(), 2u);
    EXPECT_EQ(profile->CurrentAmmoCount(), 1);
    EXPECT_TRUE(Shown(f.m_Obj));
    // No frame passes before this shot, yet it still takes the last cartridge: Fire itself does
    // not wait for the interval.
    f.Fire();
    EXPECT_EQ(profile->CurrentAmmoCount(), 0);
    EXPECT_TRUE(f.Reloading());
    EXPECT_FALSE(Shown(f.m_Obj)) << "an empty tank puts the flame out";
}

TEST_F(Flame, OneCriticalRollForTheWholePass) {
    FlamethrowerWeapon& f = Torch();
    AlwaysCrit(3);
    Foe& a = AddFoe(Vec3(0, 0, 1));
    Foe& b = AddFoe(Vec3(0.5f, 0, 2));
    f.Fire();
    // Attack 40 times the multiplier 3.
    EXPECT_EQ(a.hits[0], 120);
    EXPECT_EQ(b.hits[0], 120);
    EXPECT_TRUE(a.crits[0] && b.crits[0]);
    // The push goes along the flame, the same for everyone.
    EXPECT_EQ(a.lastDir, b.lastDir);
}

TEST_F(Flame, RageFlameBurnsWithoutUsingTheTank) {
    FlamethrowerWeapon& f = Torch(5);
    f.InAngry(true);
    // Eight shots would empty a tank of five if rage used it.
    for (int i = 0; i < 8; ++i) {
        f.Fire();
        Frames(3);
    }
    EXPECT_EQ(profile->CurrentAmmoCount(), 5);
    EXPECT_TRUE(Shown(f.m_Obj2));
    EXPECT_FALSE(Shown(f.m_Obj));
    ASSERT_TRUE(f.m_FlanethrowerParticle2.Get());
    EXPECT_TRUE(f.m_FlanethrowerParticle2.Get()->isPlaying());
    f.InAngry(false);
    f.Fire();
    EXPECT_TRUE(Shown(f.m_Obj));
    EXPECT_FALSE(Shown(f.m_Obj2));
}

TEST_F(Flame, ReleaseDiesAwayOnceAndRearmsTheStart) {
    FlamethrowerWeapon& f = Torch();
    EXPECT_TRUE(f.m_IsStartFire) << "a fresh flamethrower is armed";
    f.Fire();
    EXPECT_FALSE(f.m_IsStartFire);
    f.CeaseFire();
    EXPECT_TRUE(f.m_IsStartFire);
    EXPECT_FALSE(Shown(f.m_Obj));
    // StartFire leaves an armed weapon armed, while ExitFire below rearms one that has fired, just
    // as CeaseFire did.
    Msger::Broadcast(GMsg::StartFire);
    EXPECT_TRUE(f.m_IsStartFire);
    f.Fire();
    Msger::Broadcast(GMsg::ExitFire);
    EXPECT_TRUE(f.m_IsStartFire);
}

TEST_F(Flame, GoneFlamethrowerHearsNoMoreMessages) {
    Torch();
    const size_t listening = Msger::ListenerCount(GMsg::ExitFire);
    EXPECT_GE(listening, 1u);
    weapon.reset();
    EXPECT_EQ(Msger::ListenerCount(GMsg::ExitFire), listening - 1);
    Msger::Broadcast(GMsg::ExitFire);  // must not reach the freed weapon
}
