/*
 * Checks how skills gain and spend power, pulse over time, stun, and reset or restore for a new
 * hero, then the pooled rage orbs and status effects, and last the factory that picks a weapon
 * class. The skills live in static SkillCore data built from table rows, so the rows must be set
 * before Init, and ReadLocalInfo then clears power and timers. Fire or SkillFire starts a skill,
 * and each call of Frames updates it, with the outcome read from the foes and from the skill's own
 * record.
 */
#include "game/combat/SkillCore.h"

#include <algorithm>

#include "game/combat/AngryFx.h"
#include "game/combat/FlamethrowerWeapon.h"
#include "game/combat/LaserWeapon.h"
#include "game/combat/SwordWeapon.h"
#include "game/combat/SkillStatusFx.h"
#include "game/framework/GMsg.h"
#include "tests/arsenal/ArsenalFixture.h"

using engine::Vec3;

namespace {
// Builds a table row with an id counted from 1. The radius becomes the only entry of Limit, and
// the two cooldowns are the same for every row.
Skill Row(int32_t id, double atk, double loop, double inter, int32_t status, double stun, double radius,
          int32_t pneed) {
    Skill s;
    s.Id = id;
    s.Atk = atk;
    s.LoopTime = loop;
    s.InterTime = inter;
    s.status = status;
    s.Stun = stun;
    s.Limit = {radius};
    s.Pneed = pneed;
    s.Cd = 3;
    s.BCd = 1;
    return s;
}

class Skills : public ArsenalWorld {
protected:
    void SetUp() override {
        ArsenalWorld::SetUp();
        // Table id 2 becomes skill 1, the one most tests fire: attack 50, active for 3 s with a
        // pulse each 0.5 s, radius 4, and 150 power for a charge.
        SkillTable::SetRows({Row(1, 30, 1, 0.5, 1, 2, 5, 100), Row(2, 50, 3, 0.5, 0, 0, 4, 150),
                             Row(3, 60, 0.6, 0.3, 2, 1.5, 6, 200), Row(4, 40, 1.2, 0.4, 2, 1, 6, 1)});
        SkillCore::Init();
        // No saved slot exists yet, as the base SetUp cleared it, so every skill starts with no
        // power.
        SkillCore::ReadLocalInfo();
    }
    // Takes the index from 0, not the table id, and does not check its range.
    SkillData& S(int32_t id) { return SkillCore::skillDatas[size_t(id)]; }
};
}  // namespace

TEST_F(Skills, InitBuildsFourSkillsWithHiddenEffects) {
    ASSERT_EQ(SkillCore::skillcount, 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(S(i).skillid, i);
        EXPECT_TRUE(S(i).skillFX.gameObject.Get()) << "fx/skill" << i;
        EXPECT_FALSE(S(i).skillFX.Shown());
    }
    EXPECT_FLOAT_EQ(S(0).cdTime, 3);
    EXPECT_FLOAT_EQ(S(0).bcdTime, 1);
}

TEST_F(Skills, ChargesCountWholePowerAndTheBarShowsTheRest) {
    struct Case {
        double power;
        int32_t count;
        float slider;
    } cases[] = {{0, 0, 0}, {99, 0, 0.99f}, {250, 2, 0.5f}, {150, 1, 0.5f}, {-100, 0, 0}, {-50, 0, 0}};
    // A charge costs 100 here, so 250 is two charges with 50 of 100 on the bar. Power below zero
    // shows as no charges and an empty bar, never as a negative number.
    for (const Case& c : cases) {
        S(0).Setpneed(c.power);
        EXPECT_EQ(SkillCore::GetSkillCount(0), c.count) << c.power;
        EXPECT_NEAR(SkillCore::GetSkillSlider(0), c.slider, 1e-5) << c.power;
    }
}

TEST_F(Skills, FiringSpendsOneChargeAndTellsTheButtons) {
    int refresh = 0, fired = 0;
    // The number in each key keeps the two handlers apart, since both share the same owner.
    Msger::AddNull(GMsg::RefreshSkill, MsgHandlerKey::Of(this, 1), [&] { ++refresh; });
    Msger::AddNull(GMsg::FireSkiil, MsgHandlerKey::Of(this, 2), [&] { ++fired; });
    SkillCore::AddPower(0, 250);
    EXPECT_EQ(refresh, 1);
    // Fire returns the power it spent. 250 less 100 leaves 150, which is one charge and half a
    // bar. The buttons are refreshed once for the gain and once for the spending.
    EXPECT_EQ(SkillCore::Fire(0, Vec3(3, 0, 4)), 100);
    EXPECT_DOUBLE_EQ(S(0).GetPower(), 150);
    EXPECT_EQ(SkillCore::GetSkillCount(0), 1);
    EXPECT_FLOAT_EQ(SkillCore::GetSkillSlider(0), 0.5f);
    EXPECT_EQ(refresh, 2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(SkillCore::FireSkill, 0);
    EXPECT_TRUE(S(0).infire);
    EXPECT_TRUE(S(0).skillFX.Shown());
    EXPECT_EQ(S(0).skillFX.gameObject.Get()->transform().position(), Vec3(3, 0, 4));
    EXPECT_DOUBLE_EQ(S(0).firetime, engine::Time::time);
    EXPECT_DOUBLE_EQ(SkillData::bfiretime, engine::Time::time);
}

TEST_F(Skills, RageFiringWithoutPowerLeavesADebtToRefill) {
    // SkillFire does not ask for a full charge, so power goes from 0 to -150. Adding 200 brings it
    // to 50, still short of 150, and another 100 completes one charge.
    SkillCore::SkillFire(1);
    EXPECT_DOUBLE_EQ(S(1).GetPower(), -150);
    SkillCore::AddPower(1, 200);
    EXPECT_EQ(SkillCore::GetSkillCount(1), 0) << "the debt comes first";
    SkillCore::AddPower(1, 100);
    EXPECT_EQ(SkillCore::GetSkillCount(1), 1);
}

TEST_F(Skills, PulsesComeAtFirstActiveFrameThenEachIntervalUntilTheEnd) {
    Foe& f = AddFoe(Vec3(1, 0, 0));
    SkillCore::Fire(1, Vec3(0));  // 3 s, a pulse each 0.5 s
    std::vector<int> pulseFrames;
    for (int frame = 1; frame <= 30; ++frame) {
        const size_t before = f.hits.size();
        // Frames of 0.125 s add up exactly in binary, so no rounding shifts a pulse. A pulse each
        // 0.5 s falls on every fourth frame, and the 3 s end at frame 24, before a seventh pulse
        // would come at frame 25.
        Frames(1, 0.125f);
        if (f.hits.size() > before) pulseFrames.push_back(frame);
    }
    EXPECT_EQ(pulseFrames, (std::vector<int>{1, 5, 9, 13, 17, 21}));
    EXPECT_FALSE(S(1).infire);
    EXPECT_TRUE(S(1).skillFX.Shown()) << "the effect stays until the next reset";
}

TEST_F(Skills, PulseHitsOnlyEnemiesWhollyInsideTheCircle) {
    // The whole body must fit: distance plus radius is compared with the skill's radius of 4.
    Foe& inside = AddFoe(Vec3(3.4f, 0, 0), 0.5f);  // edge at 3.9 of 4
    Foe& poking = AddFoe(Vec3(3.6f, 0, 0), 0.5f);  // edge at 4.1
    Foe& dead = AddFoe(Vec3(1, 0, 0));
    // The flag can change after AddFoe, because IsAlive reads the record itself at the time it is
    // asked.
    dead.alive = false;
    SkillCore::Fire(1, Vec3(0));
    Frames(1);
    EXPECT_EQ(inside.hits.size(), 1u);
    EXPECT_TRUE(poking.hits.empty());
    EXPECT_TRUE(dead.hits.empty()) << "a dying enemy takes no more pulses";
}

TEST_F(Skills, DamageGrowsWithTheRunLevelAndIgnoresCriticals) {
    AlwaysCrit(5);
    profile->SetPlayerLevel(4);
    Foe& f = AddFoe(Vec3(1, 0, 0));
    SkillCore::Fire(1, Vec3(0));
    Frames(1);
    ASSERT_EQ(f.hits.size(), 1u);
    // The row's 50 grows five times at run level 4. The critical multiplier is also 5, so the
    // number alone would not tell the two apart: the flag below does, and both together would give
    // 1250.
    EXPECT_EQ(f.hits[0], 250);
    EXPECT_FALSE(f.crits[0]);
    EXPECT_TRUE(stolen.empty()) << "skills steal no life";
}

TEST_F(Skills, StatusSkillsStunWithTheirRowsTime) {
    Foe& f = AddFoe(Vec3(1, 0, 1));
    SkillCore::Fire(2, Vec3(0));
    Frames(1);
    EXPECT_EQ(f.status, 2);
    EXPECT_DOUBLE_EQ(f.statusTime, 1.5);
    ASSERT_EQ(f.hits.size(), 1u);
    EXPECT_EQ(f.hits[0], 60);
}

TEST_F(Skills, RefiringMovesTheCentreAndRestartsTheActiveTime) {
    Foe& f = AddFoe(Vec3(10, 0, 0));
    SkillCore::Fire(1, Vec3(0));
    // The foe is 10 units from the first centre, outside the radius of 4, and only 1 unit from the
    // second.
    Frames(10);  // 0.5 s
    EXPECT_TRUE(f.hits.empty());
    SkillCore::Fire(1, Vec3(9, 0, 0));
    EXPECT_DOUBLE_EQ(S(1).looptime, 3);
    Frames(1);
    EXPECT_EQ(f.hits.size(), 1u);
}

TEST_F(Skills, NewHeroResetsPowerAndTimersThenRestoresASavedSlot) {
    SkillCore::AddPower(0, 120);
    // Firing first leaves a running skill, a visible effect and 20 power, so the reset has
    // something to clear and the slot's 40 must replace what was left.
    SkillCore::Fire(0, Vec3(0));
    auto slot = std::make_shared<LocalDataInfo>();
    slot->skillPower = {40, 310, 0};
    LocalData::readinfo = slot;
    SkillCore::ReadLocalInfo();
    EXPECT_FALSE(S(0).infire);
    EXPECT_FALSE(S(0).skillFX.Shown());
    EXPECT_DOUBLE_EQ(S(0).firetime, -50);
    EXPECT_DOUBLE_EQ(S(0).GetPower(), 40);
    EXPECT_DOUBLE_EQ(S(1).GetPower(), 310);
    EXPECT_DOUBLE_EQ(S(3).GetPower(), 0) << "a short list leaves the rest empty";
}

TEST_F(Skills, UnknownSkillIdsAreIgnored) {
    // Valid skills are 0 to 3. An id outside them spends nothing and does not become the last
    // fired skill, so FireSkill keeps its reset value.
    EXPECT_EQ(SkillCore::Fire(7, Vec3(0)), 0);
    SkillCore::AddPower(-1, 50);
    EXPECT_EQ(SkillCore::GetSkillCount(9), 0);
    EXPECT_FLOAT_EQ(SkillCore::GetSkillSlider(-2), 0);
    EXPECT_EQ(SkillCore::FireSkill, SkillCore::kRageSkill);
}

TEST_F(Skills, ZeroPowerPerChargeNeverDividesByZero) {
    // The single row replaces the four from SetUp, and Init is run again to rebuild the skills
    // from it.
    SkillTable::SetRows({Row(1, 30, 1, 0.5, 0, 0, 5, 0)});
    SkillCore::Init();
    SkillCore::AddPower(0, 80);
    EXPECT_EQ(SkillCore::GetSkillCount(0), 0);
    EXPECT_FLOAT_EQ(SkillCore::GetSkillSlider(0), 0);
}

// ---------------------------------------------------------------- rage orbs and status effects

namespace {
class RageFx : public Skills {
protected:
    // The pools are filled after the inherited SetUp, which clears them. The four orb kinds get
    // five objects each, the 20 that Parked counts before anything is fired.
    void SetUp() override {
        Skills::SetUp();
        for (int k = 0; k < 4; ++k)
            PoolManager::angryfxPool[k].Init(BaseObjType::angryfx, k,
                                             engine::Templates::Load("fx/fx_angry" + std::to_string(k)), 5,
                                             &MakeAngryFx);
        for (int l = 1; l <= 2; ++l)
            PoolManager::skillstatuspool[l].Init(BaseObjType::skillstatus, l,
                                                 engine::Templates::Load("fx/skillstatus" + std::to_string(l)), 20,
                                                 &MakeSkillStatusFx);
    }
    size_t Parked() {
        size_t n = 0;
        for (int k = 0; k < 4; ++k) n += PoolManager::angryfxPool[k].ParkedCount();
        return n;
    }
};
}  // namespace

TEST_F(RageFx, RageSkillSendsOrbsThatReturnToTheirPools) {
    ASSERT_EQ(Parked(), 20u);
    SkillCore::SkillFire(SkillCore::kRageSkill);
    const size_t out = 20 - Parked();
    EXPECT_GT(out, 0u);
    EXPECT_EQ(MonoBase::Instance->baseObjs.size(), out);
    // 25 frames of 1/60 s are about 0.42 s.
    Frames(25, 1.0f / 60);  // within half a second they reach the hero
    EXPECT_EQ(Parked(), 20u);
    // One more frame lets the update list drop the orbs. A removed object leaves a null slot
    // rather than shortening the list, so the check looks for nulls instead of an empty list.
    Frames(1);
    EXPECT_TRUE(std::all_of(MonoBase::Instance->baseObjs.begin(), MonoBase::Instance->baseObjs.end(),
                            [](BaseObj* o) { return o == nullptr; }))
        << "no orb is still updated after going home";
}

TEST_F(RageFx, OrbFliesAShareOfTheWayAndGivesUpAfterASecond) {
    auto* orb = dynamic_cast<AngryFx*>(PoolManager::GetObj(BaseObjType::angryfx, 2));
    ASSERT_NE(orb, nullptr);
    orb->transform->SetPosition(Vec3(0, 0, 10));
    // An orb covers six times the frame time as a share of the distance left: 0.1 s takes it from
    // 10 to 4.
    Frames(1, 0.1f);  // 60 % of the way
    EXPECT_NEAR(orb->transform->position().z, 4.0f, 1e-4);
    // Too far to catch up: it leaves at 1 s all the same.
    orb->transform->SetPosition(Vec3(0, 0, 1000));
    // Eight more frames bring its age to 0.9 s and shrink 1000 to about 0.66, so it has not
    // arrived. Two more pass the one-second limit.
    Frames(8, 0.1f);
    EXPECT_FALSE(orb->exit);
    Frames(2, 0.1f);
    EXPECT_TRUE(orb->exit);
}

TEST_F(RageFx, StatusEffectPlaysWhenHandedOut) {
    auto* fx = dynamic_cast<SkillStatusFx*>(PoolManager::GetObj(BaseObjType::skillstatus, 1));
    ASSERT_NE(fx, nullptr);
    ASSERT_TRUE(fx->particle.Get());
    EXPECT_TRUE(fx->particle.Get()->isPlaying());
    // Exit puts the effect back at once, with no frame in between.
    fx->Exit();
    EXPECT_EQ(PoolManager::skillstatuspool[1].ParkedCount(), 20u);
}

// Runs without the fixture, as the weapons are only created and never initialised. Any class other
// than the three special ones is reported as a gun.
TEST(ArsenalRouting, EachTableIdGetsItsWeaponKind) {
    struct Case {
        int32_t tableId;
        const char* kind;
    } cases[] = {{1, "gun"}, {2, "gun"}, {3, "laser"}, {4, "flame"}, {5, "gun"}, {6, "sword"}, {7, "gun"}, {8, "gun"}};
    for (const Case& c : cases) {
        auto w = MakeArsenalWeapon(c.tableId);
        const char* kind = dynamic_cast<SwordWeapon*>(w.get())          ? "sword"
                           : dynamic_cast<FlamethrowerWeapon*>(w.get()) ? "flame"
                           : dynamic_cast<LaserWeapon*>(w.get())        ? "laser"
                                                                        : "gun";
        EXPECT_STREQ(kind, c.kind) << "table id " << c.tableId;
    }
}
