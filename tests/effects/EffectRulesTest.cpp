// The effect rules on live enemies: triggers, a cast's steps in time, the
// pause, death casts, summoned areas and what a reused enemy keeps.
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "game/rules/EffectDeployer.h"
#include "game/tables/EffectCfgUtil.h"
#include "game/rules/TriggerManager.h"
#include "tests/effects/EffectsFixture.h"

using engine::Vec3;

namespace {

// Values for a row's Target column; kCircleRange goes in RangeSelector and kSummon in EffectType.
constexpr int kSelf = 1, kRangeMates = 2, kPlayer = 3;
constexpr int kCircleRange = 2;
constexpr int kSummon = 3;

// One call of the trigger check. triggers and values are lists split at ';' and paired by
// position, so "1;2" with "30;5" asks for health at 30 percent or less and the player nearer than
// 5.
struct TriggerCase {
    const char* what;
    const char* triggers;
    const char* values;
    float lifeFraction;
    float distance;
    bool fires;
};

class TriggerTest : public EffectsTest {};

TEST_F(TriggerTest, EveryTriggerMustHoldWithItsOwnValue) {
    // The two limits differ: health exactly on its line fires, a player exactly at the reach does
    // not. In the last case reading ends at None; were the trailing 1 read with its value 1, an
    // enemy at full health would fail it and the result would be false.
    const TriggerCase cases[] = {
        {"no trigger never fires", "None", "None", 0.1f, 1, false},
        {"low health above the line", "1", "30", 0.31f, 50, false},
        {"low health on the line", "1", "30", 0.30f, 50, true},
        {"player in reach", "2", "5", 1, 4.9f, true},
        {"player exactly at the reach", "2", "5", 1, 5, false},
        {"both hold", "1;2", "30;5", 0.3f, 4, true},
        {"low but far", "1;2", "30;5", 0.3f, 6, false},
        {"near but healthy", "1;2", "30;5", 0.5f, 4, false},
        {"an unknown trigger", "9", "0", 0.1f, 1, false},
        {"list stops at None", "2;None;1", "5;0;1", 1, 4, true},
    };
    for (const TriggerCase& c : cases) {
        // The distance goes straight into x because the player is measured from the origin.
        EnemyObj* e = Spawn(2, Vec3(c.distance, 0, 0));
        e->life = e->maxlife * c.lifeFraction;
        const auto ids = EffectCfgUtil::ConvertStrArrayToInt(c.triggers);
        const auto values = EffectCfgUtil::ConvertStrArrayToInt(c.values);
        EXPECT_EQ(TriggerManager::Trigger(e, ids, values), c.fires) << c.what;
        // Takes the enemy out of play before the next case spawns its own.
        e->Exit();
    }
}

// Trigger 3 has a side effect: the call that holds also switches the game object off, while a call
// that fails leaves it active. Life is set directly and no frame runs, so the hiding can only come
// from Trigger itself.
TEST_F(TriggerTest, TheDeathTriggerHoldsOnlyWithoutHitPointsAndHidesTheBody) {
    EnemyObj* e = Spawn(2, Vec3(3, 0, 0));
    EXPECT_FALSE(TriggerManager::Trigger(e, {3}, {0}));
    EXPECT_TRUE(e->gameObject->activeSelf());
    e->life = 0;
    EXPECT_TRUE(TriggerManager::Trigger(e, {3}, {0}));
    EXPECT_FALSE(e->gameObject->activeSelf());
}

// A rule on kind 2 that heals its caster by 10 each application.
class CastTest : public EffectsTest {
protected:
    // The rows must be filled in before the base call, which loads them into the tables. The third
    // entry of skill gives rule 1 to kind 2, the kind Caster() spawns.
    void BeforePools() override {
        EffectCfg heal = Rule(1, "2", "100");
        heal.TargetPropertyModifier = "7";
        heal.TargetModifierValue = "10";
        heal.Target = kSelf;
        rules = {heal};
        skill = {0, 0, 1};
        EffectsTest::BeforePools();
    }
    // The frames (counted from the first) in which the caster gained health.
    std::vector<int> Applications(EnemyObj* e, int frames) {
        // Compares life before and after each frame, so two heals in one frame would count once,
        // and a heal at full health would not show.
        std::vector<int> at;
        for (int f = 0; f < frames; ++f) {
            const float before = e->life;
            Frame();
            if (e->life > before) at.push_back(f);
        }
        return at;
    }
    // Stands within the trigger reach of 100, with its life set low so that the cap at maxlife
    // does not swallow the heals.
    EnemyObj* Caster() {
        EnemyObj* e = Spawn(2, Vec3(6, 0, 0));
        e->life = 100;
        return e;
    }
};

TEST_F(CastTest, WindUpThenAnApplicationEverySpanUntilRecoveryThenTheCoolDown) {
    EnemyObj* e = Caster();
    // 64 frames a second: wind-up 32 frames, casting 64 (a span of 16), recovery 32, cool-down 256.
    EXPECT_EQ(Applications(e, 300), (std::vector<int>{32, 48, 64, 80, 256 + 32}));
    // The cool-down runs from the start of a cast, not from its end. The second cast therefore
    // begins at frame 256 and heals at 288, which makes four heals from the first cast and one
    // from the second.
    EXPECT_EQ(Stats(1).casts, 2);
    EXPECT_EQ(Stats(1).targets, 5);
}

// The enemy's isCasting and the deployer's isCastStart span the whole cast, while the deployer's
// isCasting covers only the middle step. The trigger fires in the first frame, so each later check
// lands on the first frame of the next step: 33 frames run reach casting, 97 recovery and 129 the
// end.
TEST_F(CastTest, TheCasterStandsStillFromWindUpToTheEndStep) {
    EnemyObj* e = Caster();
    // Manager(0) runs the rule of the ordinary form, Manager(1) that of the boss form.
    auto& d = RulesOf(e).Manager(0).effectDeployer;
    Frame();
    EXPECT_TRUE(e->isCasting);
    EXPECT_TRUE(d.isCastStart);
    EXPECT_FALSE(d.isCasting);
    Frame(32);
    EXPECT_TRUE(d.isCasting);
    Frame(64);
    EXPECT_FALSE(d.isCasting);  // recovery
    EXPECT_TRUE(e->isCasting);
    Frame(32);
    EXPECT_FALSE(d.isCastStart);
    EXPECT_FALSE(e->isCasting);
}

TEST_F(CastTest, ThePauseFreezesEveryStep) {
    EnemyObj* e = Caster();
    // Stops between two applications: the heal at frame 32 is done and the one at 48 is 8 frames
    // away, so every timer compared below is part way through.
    Frame(40);
    const auto& d = RulesOf(e).Manager(0).effectDeployer;
    const float life = e->life, step = d.curStepDur, span = d.curCastingSpan;
    const float cd = RulesOf(e).Manager(0).cdDur[0];
    LevelSmoething::SetGamePlay(false);
    // Longer than the whole cool-down of 256 frames, so a timer that ignored the pause would show.
    Frame(500);
    EXPECT_EQ(e->life, life);
    EXPECT_EQ(d.curStepDur, step);
    EXPECT_EQ(d.curCastingSpan, span);
    EXPECT_EQ(RulesOf(e).Manager(0).cdDur[0], cd);
    LevelSmoething::SetGamePlay(true);
    // The next application comes when it would have without the pause.
    EXPECT_EQ(Applications(e, 10), std::vector<int>{8});
}

// The casting step of 0.25 s is 16 frames long, so the heals fill frames 32 to 47 and stop there.
TEST_F(CastTest, ASpanOfZeroAppliesInEveryFrameOfTheCasting) {
    rules[0].CastingSpan = 0;
    rules[0].CastingDur = 0.25f;
    // BeforePools has already loaded the old rows, so an edited row reaches enemies only through
    // Build(). The caster has to be spawned after it.
    Build();
    EnemyObj* e = Caster();
    const auto at = Applications(e, 100);
    ASSERT_EQ(at.size(), 16u);
    EXPECT_EQ(at.front(), 32);
    EXPECT_EQ(at.back(), 47);
}

TEST_F(CastTest, SelfModifiersLandOnceAtTheEndUnlessChanneling) {
    rules[0].TargetPropertyModifier = "None";
    rules[0].TargetModifierValue = "None";
    rules[0].SelfPropertyModifier = "4";
    rules[0].SelfModifierValue = "0.5";
    Build();
    EnemyObj* e = Caster();
    const double reach = e->AtkRange;
    // Wind-up 32, casting 64 and recovery 32 make 128 frames. The self change belongs to the end
    // step, which runs in the frame after them.
    Frame(128);
    EXPECT_EQ(e->AtkRange, reach);
    Frame();
    EXPECT_DOUBLE_EQ(e->AtkRange, reach + 0.5);

    rules[0].EffectType = 2;  // channeling: the self change comes with every application
    Build();
    EnemyObj* c = Caster();
    Frame(129);
    // Four applications add 0.5 each, 2 in all. The 129 frames include the end step, so a further
    // change landing there would show as 2.5.
    EXPECT_DOUBLE_EQ(c->AtkRange, reach + 4 * 0.5);
}

TEST_F(EffectsTest, ADeathRulePlaysOutOnAHiddenBodyAndKillsOnceAtTheEnd) {
    // Wind-up is 32 frames and casting 16, with no recovery. The span of 1 s is longer than the
    // casting, so the blast applies just once.
    EffectCfg blast = Rule(1, "3", "0", 0.5f, 0.25f, 1, 0, 1);
    blast.Target = kPlayer;
    blast.RangeSelector = kCircleRange;
    blast.SelectorData = "3";
    blast.TargetPropertyModifier = "7";
    blast.TargetModifierValue = "-50";
    rules = {blast};
    skill = {0, 0, 1};
    Build();
    EnemyObj* e = Spawn(2, Vec3(2, 0, 0));
    const int32_t kills = PlayerCtrl::killenemy;
    // Takes all hit points, but the death rule holds the kill back: the body is hidden at once,
    // while die and the kill count wait for the cast to end.
    e->Hurt(100000, false, true);
    Frame();
    EXPECT_FALSE(e->gameObject->activeSelf());
    EXPECT_FALSE(e->die);
    // 31 frames have run by now, still inside the wind-up.
    Frame(30);
    EXPECT_EQ(PlayerCtrl::killenemy, kills);
    Frame(60);
    EXPECT_TRUE(e->die);
    EXPECT_EQ(PlayerCtrl::killenemy, kills + 1);
    EXPECT_EQ(Stats(1).casts, 1);
    EXPECT_EQ(Stats(1).targets, 1);  // the hero stood 2 from the centre of a circle of 3
    // Well past the rule's cool-down of 64 frames: a finished death cast must neither start again
    // nor count its kill twice.
    Frame(200);
    EXPECT_EQ(PlayerCtrl::killenemy, kills + 1);
    EXPECT_EQ(Stats(1).casts, 1);
}

TEST_F(EffectsTest, ADeathCastThatNeverEndsGivesWayAfterTheTimeout) {
    // A wind-up far longer than any fight: without the timeout the body
    // would wait at no life for ever, and its level would never end.
    rules = {Rule(1, "3", "0", 1000.0f, 1)};
    skill = {0, 0, 1};
    Build();
    EnemyObj* e = Spawn(2, Vec3(20, 0, 0));
    e->Hurt(100000, false, true);
    // The two waits lie on either side of the timeout, so the body must still be waiting after the
    // first and be gone after the second.
    Frame(int(kDeathCastTimeout * 60) - 30);
    EXPECT_FALSE(e->die);
    Frame(60);
    EXPECT_TRUE(e->die);
}

TEST_F(EffectsTest, AnEnemyWithoutADeathRuleDiesAtOnce) {
    // Trigger 2 with a reach of 1 is no death trigger, and the player is 20 away, so nothing
    // delays the kill.
    rules = {Rule(1, "2", "1")};
    skill = {0, 0, 1};
    Build();
    EnemyObj* e = Spawn(2, Vec3(20, 0, 0));
    e->Hurt(100000, false, true);
    Frame();
    EXPECT_TRUE(e->die);
}

class FieldTest : public EffectsTest {
protected:
    // A field summoned over the most wounded mate: 3 wide, 2 s long,
    // applying every 0.5 s.
    static EffectCfg SummonedField(float cooldown) {
        // The casting span of 1 s outlasts the casting of 0.25 s, so each cast summons a single
        // field. EffectDur and EffectSpan below time the field itself, apart from the cast that
        // made it.
        EffectCfg field = Rule(1, "2", "100", 0.25f, 0.25f, 1, 0.25f, cooldown);
        field.EffectType = kSummon;
        field.Target = kRangeMates;
        field.RangeSelector = kCircleRange;
        field.SelectorData = "3";
        field.EffectDur = 2;
        field.EffectSpan = 0.5;
        return field;
    }
};

class AreaTest : public FieldTest {
protected:
    void BeforePools() override {
        // The cool-down of 30 s keeps a second cast out of these tests, so the counts belong to
        // one cast.
        EffectCfg field = SummonedField(30);
        field.TargetPropertyModifier = "7";
        field.TargetModifierValue = "5";
        rules = {field};
        skill = {0, 0, 1};
        EffectsTest::BeforePools();
    }
};

TEST_F(AreaTest, AnAreaAppliesEachPeriodUntilItExpiresThenRemovesItself) {
    // Six units from the wounded mate, where the field of radius 3 will be centred, so the caster
    // gets none of its healing.
    EnemyObj* caster = Spawn(2, Vec3(10, 0, 0));
    // The most wounded enemy marks where the area appears.
    EnemyObj* hurt = Spawn(0, Vec3(10, 0, 6));
    hurt->life = 100;
    // Holds the enemies in place; one that walked could leave or enter the circle and change the
    // counts.
    Config::canEnemyMove = false;
    Frame(16);  // wind-up
    EXPECT_EQ(WorldRule::Count(), 0u);
    Frame();  // casting starts: the area is made and applies at once
    ASSERT_EQ(WorldRule::Count(), 1u);
    EXPECT_EQ(hurt->life, 105);
    // The caster is outside the area; dying does not end it.
    caster->Hurt(100000, false, true);
    // Two seconds, the whole life of the area. The first application made 105 and the three after
    // it add 15; none comes at 2.0 s, when the area expires.
    Frame(32 * 4);
    EXPECT_EQ(hurt->life, 120);  // 0, 0.5, 1.0 and 1.5 s
    EXPECT_EQ(WorldRule::Count(), 0u);
    EXPECT_EQ(Stats(1).targets, 4);
}

TEST_F(AreaTest, ASpanShorterThanTheCastingLeavesSeveralAreas) {
    rules[0].CastingDur = 1;
    rules[0].CastingSpan = 0.5;
    Build();
    Config::canEnemyMove = false;
    Spawn(2, Vec3(10, 0, 0));
    // The casting starts after 16 frames and applies at once and again 32 frames later. Each area
    // lasts 2 s, so both are still there when the 80 frames are over.
    Frame(16 + 64);
    EXPECT_EQ(WorldRule::Count(), 2u);
    WorldRule::ClearRule();
    EXPECT_EQ(WorldRule::Count(), 0u);
}

TEST_F(AreaTest, ALevelResetEndsTheAreas) {
    Config::canEnemyMove = false;
    Spawn(2, Vec3(10, 0, 0));
    // 16 frames of wind-up and the one in which the area is made.
    Frame(17);
    ASSERT_EQ(WorldRule::Count(), 1u);
    EnemyManager::LevelReset(true, false);
    EXPECT_EQ(WorldRule::Count(), 0u);
}

// Healing fields with a warning and a glow, cast by more enemies than a
// pool makes on its own.
class CastRoomTest : public FieldTest {
protected:
    static constexpr int kAlert = 0, kGlow = 3, kCasters = 12;
    void BeforePools() override {
        // A cool-down of 3 s against a field life of 2 s: a caster's last field is gone before its
        // next one comes, so no caster has two at a time.
        EffectCfg field = SummonedField(3);
        field.AlertFx = std::to_string(kAlert);
        field.AlertFxOffset = "0|0|0";
        field.EffectFx = std::to_string(kGlow);
        field.EffectFxOffset = "0|0|0";
        field.EffectFxDur = "2";
        rules = {field};
        skill = {0, 0, 1};
        EffectsTest::BeforePools();
    }
    // Counts the objects the pool has created, in use or not, so a rise means that the pool had to
    // grow. The pool for fx must exist, as the result of FindPool is used unchecked.
    static size_t Made(int fx) { return PoolManager::FindPool(BaseObjType::enemyEffectFx, fx)->CreatedCount(); }
};

TEST_F(CastRoomTest, ALevelStartMakesWhatTheCrowdsCastsCanShowSoTheFightMakesNone) {
    Config::canEnemyMove = false;
    for (int i = 0; i < kCasters; ++i) Spawn(2, Vec3(10 + float(i), 0, 0));
    // The reserve has to come before the counts below are taken, since they are the baseline the
    // whole fight is held to.
    EnemyManager::ReserveCrowd(kCasters);
    const size_t alerts = Made(kAlert), glows = Made(kGlow), areas = WorldRule::SpareCount();
    EXPECT_GE(areas, size_t(kCasters));
    size_t mostAreas = 0;
    // Twenty seconds give each caster several casts, so objects have to be handed back and used
    // again as well as taken once.
    for (int i = 0; i < int(20 / dt); ++i) {
        Frame();
        mostAreas = std::max(mostAreas, WorldRule::Count());
        ASSERT_EQ(Made(kAlert), alerts) << "frame " << i;
        ASSERT_EQ(Made(kGlow), glows) << "frame " << i;
        // Areas only move between active and spare, so the sum stays constant unless one is
        // created or lost.
        ASSERT_EQ(WorldRule::Count() + WorldRule::SpareCount(), areas) << "frame " << i;
    }
    EXPECT_EQ(mostAreas, size_t(kCasters)) << "every caster's field lay on the ground at once";
    // A level reset keeps the ended areas for the next level's summons.
    WorldRule::ClearRule();
    EXPECT_EQ(WorldRule::SpareCount(), areas);
}

TEST(AreaBegin, TakesTheCastsEffectObjectsAndLeavesTheCastItsRoom) {
    CommonEffectDeployer cast;
    cast.effectFxs.reserve(4);
    cast.effectFxs.push_back(HeldFx{nullptr, 7});
    EffectRuleDeployer area;
    // The entries must move over one by one. Moving or swapping the whole vector would pass the
    // first checks too, but would take the reserved storage away from the cast.
    area.Begin(cast, Vec3(0), engine::Quat(1, 0, 0, 0), cast.effectFxs);
    ASSERT_EQ(area.effectFxs.size(), 1u);
    EXPECT_EQ(area.effectFxs[0].generation, 7u);
    EXPECT_TRUE(cast.effectFxs.empty());
    EXPECT_GE(cast.effectFxs.capacity(), 4u) << "the caster's next cast would grow its list again";
}

// An enemy that leaves play mid-cast, buffed, as a boss, comes back clean.
TEST_F(EffectsTest, AReusedEnemyCarriesNothingOver) {
    // The boss form's rule: one second each of wind-up, casting and recovery, with a warning
    // effect and an endless buff, so there is much that could be left behind.
    EffectCfg roar = Rule(1, "2", "100", 1, 1, 1, 1, 30);
    roar.Target = kSelf;
    roar.AlertFx = "0";
    roar.AlertFxOffset = "0|0|0";
    roar.AddEffectBuff = "1";
    EffectCfg heal = Rule(2, "2", "100", 1, 1, 1, 1, 30);
    rules = {roar, heal};
    buffs = {Buff(1, 2, "3;2", "2;2", -1)};
    skill = {0, 0, 2};
    bossSkill = {0, 0, 1};
    Build();
    EnemyObj* e = Spawn(2, Vec3(30, 0, 0));
    e->SetBoss();
    // Read after SetBoss, so that the difference checked below comes from the buff alone.
    const float speed = e->movespeed;
    Frame(64 + 2);  // the roar's casting has begun: buffed, still casting
    ASSERT_EQ(RulesOf(e).Buffs().Count(), 1u);
    ASSERT_NE(e->movespeed, speed);
    ASSERT_TRUE(RulesOf(e).Manager(1).effectDeployer.isCastStart);
    e->Die();

    // Take from the pool until it hands this object back.
    EnemyObj* again = nullptr;
    // Each enemy that is not the one wanted goes back before the next is taken. The limit of 30
    // ends the search if the object does not return, and the assertion after it then fails.
    for (int i = 0; i < 30 && again != e; ++i) {
        if (again) again->Exit();
        again = Spawn(2, Vec3(30, 0, 0));
    }
    ASSERT_EQ(again, e);
    EXPECT_EQ(again->m_EffectIndex, 0);
    EXPECT_EQ(RulesOf(again).Buffs().Count(), 0u);
    EXPECT_FALSE(again->isCasting);
    EXPECT_EQ(again->m_AtkAccRatio, 1.0f);
    EXPECT_FALSE(RulesOf(again).Manager(1).effectDeployer.isCastStart);
    EXPECT_TRUE(RulesOf(again).Manager(1).effectDeployer.alertFxs.empty());
    EXPECT_EQ(RulesOf(again).Manager(0).cdDur[0], 0.0f);
    // Rule 2 fires in this frame. Casts are counted when they start, so its count is already 1,
    // while rule 1 keeps the one from the earlier life.
    Frame();
    // Only the ordinary form's rule runs now.
    EXPECT_EQ(Stats(2).casts, 1);
    EXPECT_EQ(Stats(1).casts, 1);
}

}  // namespace
