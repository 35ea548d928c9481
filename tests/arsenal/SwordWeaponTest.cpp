/*
 * Checks the sword's reach, cone, damage, timing and effects, one strike of its four-part combo at
 * a time. Blade sets the profile and builds the weapon from its table row, so any change to the
 * row or the hand effects comes before it. Strike then picks the combo step and fires, and Frames
 * lets the later passes land on the foes.
 */
#include "game/combat/SwordWeapon.h"

#include "tests/arsenal/ArsenalFixture.h"

#include <algorithm>
#include <cmath>

using engine::Vec3;

namespace {
class Sword : public ArsenalWorld {
protected:
    SwordWeapon& Blade() {
        Stats(100, 0.4f);
        return static_cast<SwordWeapon&>(Hold(6));
    }
    // Changes the sword's row before the blade is taken up.
    template <typename F>
    void EditRow(F edit) {
        // The edited copy is handed back as a whole, and rows[5] is table id 6.
        std::vector<Weapon> rows = WeaponTable::list;
        edit(rows[5]);
        WeaponTable::SetRows(rows);
    }
    // Setting AtkCount by hand picks the strike without playing through the combo, and Fire is
    // called without asking CanFire first.
    void Strike(SwordWeapon& s, int32_t n) {
        s.AtkCount = n;
        s.Fire();
    }
};
}  // namespace

TEST_F(Sword, ReachIsTruncatedToWholeUnitsAfterTalentAndBonus) {
    SwordWeapon& s = Blade();
    struct Case {
        float talent, bonus;
        int32_t reach;
    } cases[] = {{0, 0, 2}, {0, 0.2f, 3}, {0.5f, 0, 4}, {0, -1.5f, 1}};
    for (const Case& c : cases) {
        PlayerCtrl::playertalent.AtkRangeTalent = c.talent;
        profile->SetAddAtkRange(c.bonus);
        EXPECT_EQ(s.StrikeReach(0), c.reach) << "talent " << c.talent << " bonus " << c.bonus;
    }
}

TEST_F(Sword, FirstStrikeSparesAnEnemyBeyondTheTruncatedReach) {
    SwordWeapon& s = Blade();  // reach 2.9 becomes 2
    Foe& near = AddFoe(Vec3(0, 0, 1.9f));
    Foe& far = AddFoe(Vec3(0, 0, 2.5f));
    Strike(s, 0);
    EXPECT_EQ(near.hits.size(), 1u);
    EXPECT_TRUE(far.hits.empty());
}

TEST_F(Sword, ConeFollowsTheTrueFacingAndTakesItsEdge) {
    SwordWeapon& s = Blade();  // strike 1: reach 3, angle 120 about +z
    // Places a foe by its angle from +z, with degrees turned into radians for the sine and cosine.
    // Strike 1 opens 60 degrees to each side, so 60 is the edge and 61 is out.
    auto at = [](float deg, float r) {
        const float a = deg / engine::kRadToDeg;
        return Vec3(std::sin(a) * r, 0, std::cos(a) * r);
    };
    Foe& ahead = AddFoe(at(0, 2));
    Foe& edge = AddFoe(at(60, 2));
    Foe& outside = AddFoe(at(61, 2));
    Foe& behind = AddFoe(at(180, 1));
    Strike(s, 1);
    EXPECT_EQ(ahead.hits.size(), 1u);
    EXPECT_EQ(edge.hits.size(), 1u) << "an enemy on the edge is inside";
    EXPECT_TRUE(outside.hits.empty());
    EXPECT_TRUE(behind.hits.empty());
}

TEST_F(Sword, DamagePerStrikeFollowsItsFactor) {
    SwordWeapon& s = Blade();
    Foe& f = AddFoe(Vec3(0, 0, 1));
    Strike(s, 0);
    Strike(s, 1);
    Strike(s, 2);  // two passes: the second comes later
    // One second is long enough for the second pass. Together the strikes land 1 + 1 + 2 hits,
    // with factors 1, 1.5 and 2 on an attack of 100.
    Frames(20);
    ASSERT_EQ(f.hits.size(), 4u);
    EXPECT_EQ(f.hits[0], 100);
    EXPECT_EQ(f.hits[1], 150);
    EXPECT_EQ(f.hits[2], 200);
    EXPECT_EQ(f.hits[3], 200);
    EXPECT_EQ(stolen, f.hits) << "life steal takes each blow's damage";
    EXPECT_FLOAT_EQ(f.lastRepel, 1.0f);
}

TEST_F(Sword, CriticalStrikeMultipliesAttackPlusTheRandomBonus) {
    EditRow([](Weapon& w) { w.AtkFloat = {5, 6}; });  // the bonus is always 5
    SwordWeapon& s = Blade();
    AlwaysCrit(2);
    Foe& f = AddFoe(Vec3(0, 0, 1));
    Strike(s, 1);
    ASSERT_EQ(f.hits.size(), 1u);
    // That is 2 * 105 * 1.5 = 315: the bonus is added before both the multiplier and the strike's
    // factor.
    EXPECT_EQ(f.hits[0], int64_t(2 * (100 + 5) * 1.5));
    EXPECT_TRUE(f.crits[0]);
}

TEST_F(Sword, PassesSpreadOverOneAndAHalfSecondsAndBurstsRepeatThem) {
    SwordWeapon& s = Blade();
    profile->SetBurstAtkCount(2);
    Foe& f = AddFoe(Vec3(0, 0, 1));
    const double t0 = engine::Time::time;
    Strike(s, 3);  // three passes
    // The 1.25 s of play covers the last pass at 1.1 s. Passes are 1.5 / 3 = 0.5 s apart, and the
    // burst repeats each one 0.1 s later. The tolerance of 0.03 s allows for a delay of one 0.025
    // s frame.
    Frames(50, 0.025f);
    ASSERT_EQ(f.hitTimes.size(), 6u);
    std::vector<double> at;
    for (double t : f.hitTimes) at.push_back(t - t0);
    std::sort(at.begin(), at.end());
    const double want[] = {0, 0.1, 0.5, 0.6, 1.0, 1.1};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(at[i], want[i], 0.03) << "pass " << i;
}

TEST_F(Sword, StrikeNeedsOnlyItsIntervalNotAMagazine) {
    SwordWeapon& s = Blade();
    // An empty magazine must neither block the sword nor start a reload.
    profile->SetCurrentAmmoCount(0);
    EXPECT_TRUE(s.CanFire());
    Strike(s, 0);
    EXPECT_FALSE(s.CanFire());
    Frames(9);  // 0.45 s > 0.4 s
    EXPECT_TRUE(s.CanFire());
    EXPECT_FALSE(s.Reloading());
    EXPECT_EQ(profile->CurrentAmmoCount(), 0);
}

TEST_F(Sword, RageStrikesPlayTheirOwnEffects) {
    // The hand and its eight named anchors, two sets of four, are built before Blade, so the
    // weapon can find them when it is set up.
    engine::SceneObject* hand = engine::SceneObject::Create("weapon2", hero);
    for (int set = 1; set <= 2; ++set)
        for (int i = 1; i <= 4; ++i) {
            auto* anchor = engine::SceneObject::Create("fx_weapon6_" + std::to_string(set) + "_" + std::to_string(i), hand);
            engine::SceneObject::Create("slash", anchor)->AddComponent<engine::ParticleSystem>();
        }
    PlayerCtrl::m_RightHand = hand->ref();
    SwordWeapon& s = Blade();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(s.Strike(i, false).Get());
        EXPECT_FALSE(s.Strike(i, false).Get()->activeSelf()) << "hidden until struck";
    }
    EXPECT_EQ(PlayerCtrl::m_SwordWeapon, &s);
    // Rage switches the strike to the other set, and the normal effect of the same strike must
    // stay hidden.
    s.InAngry(true);
    Strike(s, 3);
    EXPECT_TRUE(s.Strike(3, true).Get()->activeSelf());
    EXPECT_FALSE(s.Strike(3, false).Get()->activeSelf());
}

TEST_F(Sword, ShortRowNeverReadsPastItsLists) {
    // Strike 3 asks for a fourth entry where each list holds one. The foe stands behind the hero,
    // so being hit takes the full circle, and a single hit means a single pass.
    EditRow([](Weapon& w) {
        w.SwordRange = {3};
        w.SwordAngel = {360};
        w.AtkSeg = {1};
        w.AtkMut = {1};
    });
    SwordWeapon& s = Blade();
    Foe& f = AddFoe(Vec3(0, 0, -1));
    Strike(s, 3);
    EXPECT_EQ(f.hits.size(), 1u);
}
