/*
 * Fires the laser and checks the fan of beams, the time at which each strikes and leaves, the
 * critical rolls of a burst and the ammunition used. Fire takes beams from a pool and they
 * register with MonoBase, where Beams finds them. Steps moves the beams through their life, while
 * Frames releases the delayed steps of a burst.
 */
#include "game/combat/LaserWeapon.h"

#include <algorithm>
#include <cmath>

#include "game/combat/LaserBullet.h"
#include "tests/arsenal/ArsenalFixture.h"

using engine::Vec3;

namespace {
class Laser : public ArsenalWorld {
protected:
    void SetUp() override {
        ArsenalWorld::SetUp();
        // The pool index is the table id minus one, here 2 for id 3. The base SetUp clears the
        // pools, so this has to come after it.
        PoolManager::bulletpool[2].Init(0, 2, engine::Templates::Load("bullet2"), 10, &MakeProjectile);
    }
    LaserWeapon& Gun(int ammo = 5) {
        Stats(100, 0.5f, ammo, 10);
        return static_cast<LaserWeapon&>(Hold(3));
    }
    // Beams that have exited but are still listed are left out, and the cast also drops empty
    // slots and other kinds of object.
    std::vector<LaserBullet*> Beams() {
        std::vector<LaserBullet*> out;
        for (BaseObj* o : MonoBase::Instance->fixeobjs)
            if (auto* b = dynamic_cast<LaserBullet*>(o); b && !b->exit) out.push_back(b);
        return out;
    }
};
}  // namespace

TEST_F(Laser, SplitFansThreeBeamsAroundTheFacing) {
    LaserWeapon& w = Gun();
    // A split count of 1 adds one beam on each side, 5 degrees apart, and all three cost a single
    // cartridge, 5 to 4.
    profile->SetAtkSplitCount(1);
    w.Fire();
    std::vector<float> yaws;
    for (LaserBullet* b : Beams()) {
        const Vec3 f = b->transform->forward();
        yaws.push_back(std::round(std::atan2(f.x, f.z) * engine::kRadToDeg));
    }
    std::sort(yaws.begin(), yaws.end());
    EXPECT_EQ(yaws, (std::vector<float>{-5, 0, 5}));
    EXPECT_EQ(profile->CurrentAmmoCount(), 4);
}

TEST_F(Laser, BeamStrikesOnceAfterATenthAndLeavesAtOneSecond) {
    LaserWeapon& w = Gun();
    Foe& inLine = AddFoe(Vec3(0, 0, 6));
    Foe& aside = AddFoe(Vec3(3, 0, 6));
    w.Fire();
    ASSERT_EQ(Beams().size(), 1u);
    // Four steps are 0.08 s and six are 0.12 s, either side of the strike. The later steps bring
    // the beam to 0.92 s and then 1.02 s, either side of its end.
    Steps(4);
    EXPECT_TRUE(inLine.hits.empty()) << "not before 0.1 s";
    Steps(2);
    ASSERT_EQ(inLine.hits.size(), 1u);
    EXPECT_EQ(inLine.hits[0], 100);
    EXPECT_TRUE(aside.hits.empty());
    Steps(40);
    EXPECT_EQ(inLine.hits.size(), 1u) << "one strike per beam";
    EXPECT_EQ(Beams().size(), 1u);
    Steps(5);
    EXPECT_TRUE(Beams().empty()) << "gone after a second";
}

TEST_F(Laser, EachBurstStepRollsItsOwnCritical) {
    LaserWeapon& w = Gun();
    profile->SetBurstAtkCount(2);
    profile->SetBaseCrit(0.5f);
    profile->SetBaseCritAtk(2);
    // Over many pulls the two steps of one pull disagree now and then.
    int mixed = 0;
    // With a chance of one half, two separate rolls should differ in about 20 of 40 pulls, while a
    // shared roll would give 0.
    for (int pull = 0; pull < 40; ++pull) {
        w.Fire();
        const bool first = Beams().back()->Crit;
        Frames(3);  // the second step 0.1 s later
        const bool second = Beams().back()->Crit;
        if (first != second) ++mixed;
        // Ending the beams and refilling the magazine lets every pull start alike, without
        // emptying the pool or starting a reload.
        for (LaserBullet* b : Beams()) b->Exit();
        profile->SetCurrentAmmoCount(5);
    }
    EXPECT_GT(mixed, 5);
}

TEST_F(Laser, RageBeamsUseNoCartridge) {
    LaserWeapon& w = Gun(2);
    w.InAngry(true);
    // Four shots from a magazine of two show that rage spends nothing.
    for (int i = 0; i < 4; ++i) w.Fire();
    EXPECT_EQ(profile->CurrentAmmoCount(), 2);
    w.InAngry(false);
    w.Fire();
    w.Fire();
    EXPECT_EQ(profile->CurrentAmmoCount(), 0);
    EXPECT_TRUE(w.Reloading());
}
