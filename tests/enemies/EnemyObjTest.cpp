/*
 * Follows single enemies through damage, status effects, knock-back, attacks, death and reuse.
 * Tests set profile effects before the hit that should use them, call Hurt, SetStatus or BeatBack
 * directly, then step frames, since summed numbers, poison, attacks and death are handled in the
 * update and not in the call. The hero is at the origin, so an enemy at x = 20 is out of its own
 * reach and undisturbed, while one at x = 1 attacks at once.
 */
#include "EnemiesFixture.h"

using engine::Vec3;

namespace {
class EnemyHit : public EnemiesTest {};
}  // namespace

TEST_F(EnemyHit, DamageIsIgnoredWhilePausedAfterHeroDeathOrWhenInvincible) {
    struct Case {
        const char* name;
        std::function<void(EnemyObj&)> set;
    } cases[] = {
        {"paused", [](EnemyObj&) { LevelSmoething::IsGamePlay = false; }},
        {"hero dead", [](EnemyObj&) { PlayerCtrl::m_PlayerDie = true; }},
        {"invincible", [](EnemyObj& e) { e.m_Invincible = true; }},
    };
    // One blocker at a time; each is lifted again at the end of the round, so the next case tests
    // only its own.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
        c.set(*e);
        EXPECT_FALSE(e->Hurt(100, false, false));
        EXPECT_FLOAT_EQ(e->life, 600);
        EXPECT_EQ(e->hurtcount, 0);
        e->life = 0;
        EXPECT_TRUE(e->Hurt(100, false, false));  // still answers whether it is dead
        LevelSmoething::IsGamePlay = true;
        PlayerCtrl::m_PlayerDie = false;
        e->m_Invincible = false;
        // Goes back to the pool with no life left; the next Spawn can hand out the same object,
        // which starts again at full life.
        e->Exit();
    }
}

TEST_F(EnemyHit, HitsOfOneFrameShowOneNumberWithTheirSumAndLastCriticalFlag) {
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    e->Hurt(30, true, false);
    e->Hurt(0, false, false);
    e->Hurt(-5, false, false);  // nothing to show from these two
    e->Hurt(45, false, false);
    Frame();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].value, 75);
    // The first hit was critical, but the flag of a later one replaced it; the sum 30 + 45 keeps
    // no trace of that.
    EXPECT_FALSE(hits[0].crit);
    EXPECT_FLOAT_EQ(hits[0].pos.y, 2.0f);  // at the head anchor
    Frame();
    // The first frame used up the sum, so a frame without hits shows nothing.
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(EnemyHit, PercentageDamageTakesAShareOfWhatIsLeftAndDropsCrumbs) {
    profile->SetEnemyPercentageAtk(0.1f);
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    e->Hurt(100, false, false);
    // The share is taken after the direct damage: 600 - 100 = 500, and a tenth of that is 50.
    // Taken from full life it would be 60 and leave 440.
    EXPECT_FLOAT_EQ(e->life, 450);  // 500 left, 50 more
    profile->SetEnemyPercentageAtk(0.001f);
    e->Hurt(50, false, false);  // 0.4 of a point: dropped
    EXPECT_FLOAT_EQ(e->life, 400);
}

TEST_F(EnemyHit, InstantKillAndDizzinessComeOnlyFromSurvivedDirectHits) {
    // Chances of 1 make both rolls certain, so the result does not hang on the random seed.
    profile->SetAtkSpike(1.0f);
    profile->SetDizValue(1.0f);
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    // The third argument marks an explosion: it takes its 10 points and skips both rolls, even at
    // full chance.
    e->Hurt(10, false, true);  // an explosion rolls nothing
    EXPECT_FLOAT_EQ(e->life, 590);
    EXPECT_EQ(e->_status, 0);
    e->Hurt(10, false, false);
    EXPECT_FLOAT_EQ(e->life, 0);
    EXPECT_EQ(e->_status, 2);  // still rolled after the kill
    // No frame has run yet, so the kill text is shown from within Hurt, while ordinary damage
    // waits to be summed. Its value is a fixed 99999 and not the life taken.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.back().kind, "Dead");
    EXPECT_EQ(hits.back().value, 99999);
}

TEST_F(EnemyHit, DizzinessIsShortenedByResistance) {
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));  // Reduce 0.5
    e->SetStatus(2, 1.5);
    // The spell lasts 1.5 x (1 - 0.5) = 0.75 s, or 48 frames. This runs 47 of them, and the single
    // frame below ends it.
    Seconds(0.75f - dt);
    EXPECT_EQ(e->_status, 2);
    Frame();
    EXPECT_EQ(e->_status, 0);
    EXPECT_TRUE(e->run);
}

TEST_F(EnemyHit, SlowIsCappedAndEndsThreeSecondsAfterTheLastHit) {
    // A slow of 1.5 would turn the speed negative; the cap leaves one hundredth of it.
    profile->SetReduceEnemyMoveSpeed(1.5f);
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    const float base = e->m_MoveSpeed;
    e->Hurt(1, false, false);
    Frame();
    EXPECT_NEAR(e->movespeed, base * 0.01f, 1e-5);
    Seconds(2);
    e->Hurt(1, false, false);  // the 3 s start again
    // Now 4.9 s after the first hit but only 2.9 s after the second, so the slow lasts only
    // because the second hit restarted it.
    Seconds(2.9f);
    EXPECT_NEAR(e->movespeed, base * 0.01f, 1e-5);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(e->movespeed, base);
}

TEST_F(EnemyHit, PoisonTicksAtOnceThenEverySecondAndStopsWhenTheHeroDies) {
    profile->SetPoisoningAtk(int64_t(7));
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    e->Hurt(1, false, false);
    Frame();  // first tick on the next frame
    EXPECT_FLOAT_EQ(e->life, 600 - 1 - 7);
    Seconds(1);
    EXPECT_FLOAT_EQ(e->life, 600 - 1 - 14);
    PlayerCtrl::m_PlayerDie = true;
    // Three more ticks would have taken another 21 points.
    Seconds(3);
    EXPECT_FLOAT_EQ(e->life, 600 - 1 - 14);
}

TEST_F(EnemyHit, PoisonNeverLeavesHitPointsBelowZero) {
    profile->SetPoisoningAtk(int64_t(1000));
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    e->Hurt(1, false, false);
    // The tick of 1000 meets 599 points, and life stops at 0 instead of going to -401.
    Frame();
    EXPECT_FLOAT_EQ(e->life, 0);
}

namespace {
class KnockBack : public EnemiesTest {};
}  // namespace

TEST_F(KnockBack, IsRefusedForNoStrengthBossesAndSteadyKinds) {
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    e->BeatBack(Vec3(1, 0, 0), 0);
    EXPECT_FALSE(e->_isrepel);
    e->isboss = true;
    e->BeatBack(Vec3(1, 0, 0), 5);
    EXPECT_FALSE(e->_isrepel);
    // Back to an ordinary enemy, so the last refusal can only come from the missing row.
    e->isboss = false;
    e->enemydata = nullptr;  // no row: nothing to read tenacity from
    e->BeatBack(Vec3(1, 0, 0), 5);
    EXPECT_FALSE(e->_isrepel);
}

TEST_F(KnockBack, PushesAlongTheGroundForItsTimeThenTheEnemyWalksAgain) {
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    // The push runs at 2 / 0.1 = 20 units per second for 0.3 s, which is 6 units, from x = 20 to
    // 26. The upward part of the direction is dropped to keep the enemy on the ground.
    e->BeatBack(Vec3(1, 0.5f, 0), 2);  // 0.1 + 0.2 s at 2 / 0.1 units per second
    EXPECT_FLOAT_EQ(e->_repeltime, 0.3f);
    EXPECT_FLOAT_EQ(e->_repel.y, 0);
    // Runs 19 frames, or 0.297 s, so the push is still on; the 20th frame passes 0.3 s and ends
    // it.
    Seconds(0.3f);
    EXPECT_TRUE(e->_isrepel);
    Frame();
    EXPECT_FALSE(e->_isrepel);
    // The tolerance is about one frame of the push, 20 / 64 = 0.31 units.
    EXPECT_NEAR(e->transform->position().x, 26.0f, 0.3f);
    EXPECT_NEAR(e->transform->position().y, 0.0f, 1e-4);
}

TEST_F(KnockBack, FullTenacityStillInterruptsWithoutMoving) {
    EnemyObj* e = Spawn(2, Vec3(20, 0, 0));
    e->BeatBack(Vec3(1, 0, 0), 5);
    // Resistance scales the distance to nothing but does not refuse the push: the state is still
    // entered, for 0.1 + 0.3 s.
    EXPECT_TRUE(e->_isrepel);
    EXPECT_FLOAT_EQ(e->_repel.x, 0);
    EXPECT_FLOAT_EQ(e->_repeltime, 0.4f);
}

namespace {
class EnemyAttack : public EnemiesTest {};
}  // namespace

TEST_F(EnemyAttack, CloseEnemyHitsAfterItsWindUpAndAgainAfterItsInterval) {
    Spawn(0, Vec3(1, 0, 0));  // within reach 1.5 of the hero at the origin
    Frame();                  // starts the attack
    // Runs 31 frames, one short of the wind-up, so a hit that came early would be caught; the next
    // frame must land it.
    Seconds(0.5f - dt);
    EXPECT_EQ(heroHits, 0);
    Frame();
    EXPECT_EQ(heroHits, 1);
    Seconds(1.5f);  // 0.5 wind-up + 1 / AtkSpeed
    EXPECT_EQ(heroHits, 2);
}

TEST_F(EnemyAttack, InterruptedWindUpStillLandsWhenTheHeroIsInReach) {
    EnemyObj* e = Spawn(0, Vec3(1, 0, 0));
    Frame();
    ASSERT_TRUE(e->_atk);
    // The push is weak on purpose of the check: 0.01 / 0.1 x 0.3 s moves the enemy 0.03 units, so
    // it is still in reach. It clears the attack flag, yet the hit already under way is not called
    // off.
    e->BeatBack(Vec3(0, 0, 1), 0.01f);
    EXPECT_FALSE(e->_atk);
    Seconds(0.5f);
    EXPECT_EQ(heroHits, 1);
}

TEST_F(EnemyAttack, CloseHitMissesWhenTheHeroLeftReachDuringTheWindUp) {
    EnemyObj* e = Spawn(0, Vec3(1, 0, 0));
    Frame();
    // Reach is measured when the hit lands and not when the attack starts: 5 is beyond 1.5, so it
    // misses, and the attack still ends.
    e->transform->SetPosition(Vec3(5, 0, 0));
    Seconds(0.5f);
    EXPECT_EQ(heroHits, 0);
    EXPECT_FALSE(e->_atk);
}

TEST_F(EnemyAttack, RangedEnemyReleasesAProjectileThatHitsTheHeroOnce) {
    EnemyObj* e = Spawn(1, Vec3(0, 0, 5));  // reach 8, shot speed 10
    Frame();
    EXPECT_EQ(e->atkeffect, nullptr);  // released after the wind-up only
    Seconds(0.5f);
    ASSERT_NE(e->atkeffect, nullptr);
    EnemyBullet* shot = e->atkeffect;
    EXPECT_FLOAT_EQ(shot->lefttime, 0.8f);
    // Shots fly in the fixed step, which Frame does not run. The shot leaves after its first hit,
    // so the remaining steps cannot hit again.
    for (int i = 0; i < 40; ++i) mono->OnFixedUpdate();
    EXPECT_EQ(heroHits, 1);
    EXPECT_TRUE(shot->exit);
}

TEST_F(EnemyAttack, StillEffectOfAKindWithoutSpeedEndsAfterTwoSeconds) {
    EnemyObj* e = Spawn(2, Vec3(1, 0, 0));
    Frame();
    // Unlike the flying shot, this effect is there from the first frame of the attack, before any
    // wind-up has passed.
    ASSERT_NE(e->atkeffect, nullptr);
    EXPECT_FLOAT_EQ(e->atkeffect->lefttime, 2.0f);
}

TEST_F(EnemyAttack, StunHidesOnlyTheEffectItReleasedItself) {
    EnemyObj* a = Spawn(2, Vec3(1, 0, 0));
    Frame();
    EnemyBullet* fx = a->atkeffect;
    ASSERT_NE(fx, nullptr);
    fx->Exit();  // gone back to the pool...
    fx->Idle();  // ...and handed to someone else
    // The attacker still holds the old pointer to a reused object. The stun must notice that,
    // leave the new user's effect where it is and only forget the pointer.
    fx->transform->SetPosition(Vec3(3, 0, 3));
    a->SetStatus(2, 1);
    EXPECT_FLOAT_EQ(fx->transform->position().x, 3);
    EXPECT_EQ(a->atkeffect, nullptr);
}

namespace {
class EnemyLife : public EnemiesTest {};
}  // namespace

TEST_F(EnemyLife, DeathCountsTheKillTasksAndChargesSkills) {
    std::vector<std::pair<int32_t, float>> charged;
    EnemiesHooks::SkillAddPower = [&](int32_t id, float p) { charged.push_back({id, p}); };
    int kills = 0;
    Msger::AddNull(GMsg::KillEnemy, {}, [&] { ++kills; });
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    // Takes exactly the full 600 points; life is 0 now, but the kill is counted in the next
    // update.
    e->Hurt(600, false, false);
    EXPECT_TRUE(EnemyManager::enemieslist.size() == 1);  // death waits for its own frame
    Frame();
    EXPECT_TRUE(e->die);
    EXPECT_TRUE(e->exit);
    EXPECT_TRUE(EnemyManager::enemieslist.empty());
    EXPECT_EQ(PlayerCtrl::killenemy, 1);
    EXPECT_EQ(kills, 1);
    // One death raises two task counters, one keyed with 1 at its end and one with 0.
    EXPECT_EQ(profile->PlayerTask().TaskDic["1_1"], 1);
    EXPECT_EQ(profile->PlayerTask().TaskDic["1_0"], 1);
    ASSERT_EQ(charged.size(), 2u);
    // The row lists skills 1 and 2, while the hook receives 0 and 1.
    EXPECT_EQ(charged[0].first, 0);
    EXPECT_FLOAT_EQ(charged[0].second, 5);
    EXPECT_EQ(charged[1].first, 1);
}

TEST_F(EnemyLife, DeathExplosionHitsNeighboursButNotItself) {
    profile->SetEnemyBoomAtk(50);
    EnemyObj* dying = Spawn(0, Vec3(20, 0, 0));
    EnemyObj* near = Spawn(0, Vec3(21, 0, 0));
    EnemyObj* far = Spawn(0, Vec3(21.3f, 0, 0));
    // Sets life directly instead of calling Hurt, so a hurtcount above 0 could only come from its
    // own blast.
    dying->life = 0;
    dying->Update();
    EXPECT_FLOAT_EQ(near->life, 550);
    // Centres 1 unit away are hit and 1.3 units away are not, so the blast ends between the two.
    EXPECT_FLOAT_EQ(far->life, 600);
    EXPECT_EQ(dying->hurtcount, 0);
}

TEST_F(EnemyLife, ReusedEnemyStartsFreshWithoutLastLifeLeftovers) {
    EnemyManager::basic = nullptr;
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    e->SetBoss();
    ASSERT_TRUE(e->bossfx.IsAlive());
    e->Hurt(10, true, false);
    e->AtkRange = 9;
    // Exit has to hand the boss ring back; the reset of life, reach, scale and flags is checked
    // after Idle.
    e->Exit();
    EXPECT_EQ(BOSSloopFx::Parked(0), 5u);  // the ring went back
    e->Idle();                              // what the pool does on reuse
    EnemyObj* again = e;
    EXPECT_EQ(again->hurtcount, 0);
    EXPECT_FALSE(again->isboss);
    EXPECT_FALSE(again->bossfx.IsAlive());
    EXPECT_DOUBLE_EQ(again->AtkRange, 1.5);
    EXPECT_FLOAT_EQ(again->life, 600);
    EXPECT_FLOAT_EQ(again->transform->localScale().x, 1);
}

TEST_F(EnemyLife, HealDoesNotRaiseABodyAndStopsAtFullHealth) {
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    e->life = 500;
    // 500 + 300 is cut to the maximum of 600. At 0 life the same call does nothing, so healing
    // cannot undo a death that is still waiting for its update.
    e->AddHp(300);
    EXPECT_FLOAT_EQ(e->life, 600);
    e->life = 0;
    e->AddHp(300);
    EXPECT_FLOAT_EQ(e->life, 0);
}

TEST_F(EnemyLife, HitCircleForSkillsCountsTheEnemyRadius) {
    EnemyObj* e = Spawn(0, Vec3(3, 5, 0));  // radius 2 x 0.4
    // The whole enemy must fit in the circle: 3 + 0.8 = 3.8 lies within 3.9 but not within 3.7.
    // Its height of 5 does not count.
    EXPECT_TRUE(e->SkillHurt(Vec3(0), 3.9));
    EXPECT_FALSE(e->SkillHurt(Vec3(0), 3.7));  // centre inside, edge outside
}

TEST_F(EnemyLife, DifficultyFactorsScaleAFreshEnemy) {
    Something s = SomethingTable::list[0];
    s.WhichLevel = 3;
    s.EHpIncre = 1.5;
    s.EAtkIncre = 2;
    ASSERT_TRUE(SomethingTable::SetRows({s}));
    // Drops the row kept from before, so that SetLevel works from the new one.
    LevelSmoething::_something = nullptr;
    // Level 5 is 2 past the threshold of 3: life grows by 1 + 0.5 x 2 = 2 and attack by 1 + 1 x 2
    // = 3. It is set before Spawn, because an enemy takes its factors when it starts.
    LevelSmoething::SetLevel(5);
    EnemyObj* e = Spawn(0, Vec3(20, 0, 0));
    EXPECT_FLOAT_EQ(e->maxlife, 1200);  // 600 x 2
    EXPECT_EQ(e->atkvalue, 30);         // 10 x 3
}
