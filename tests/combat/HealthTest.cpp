/*
 * Checks how the hero's health changes and what follows from it: hits, dodges, healing, death and
 * revival. A typical test starts a run, ends the opening protection with Vulnerable, sets a few
 * profile values and then hits or heals through the controller. Results are read from the profile
 * and from the panels, hit texts and skills that the fixture's hooks record. Without the
 * Vulnerable call a hit would be dropped, so tests that leave it out deal with healing, counters
 * or the protection itself.
 */
#include "HeroFixture.h"

#include "game/framework/GMsg.h"

namespace {

struct ReductionCase {
    float hpRatio;
    float expectedLoss;
};

// The picks multiply: 100 * 0.8 * 0.8 = 64, not 60. At exactly 30 percent the hit is whole, so the
// limit itself is excluded.
class LowHealthReduction : public HeroTest, public ::testing::WithParamInterface<ReductionCase> {};

TEST_P(LowHealthReduction, TwoPicksOfTwentyPercentCutAHitOnlyBelowThirtyPercent) {
    StartRun();
    Vulnerable();
    profile->SetReduceHurtCount(2);
    profile->SetReduceHurtValue(0.2f);
    const float hp = 1000 * GetParam().hpRatio;
    profile->SetCurrentHp(hp);
    profile->UpdateHpValue();
    PlayerCtrl::HurtPlayer(100);
    EXPECT_NEAR(hp - profile->CurrentHp(), GetParam().expectedLoss, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, LowHealthReduction,
                         ::testing::Values(ReductionCase{0.25f, 64}, ReductionCase{0.30f, 100},
                                           ReductionCase{0.80f, 100}));

// The numbers come from the fixture's rows: the four Player rows give speed, health, experience
// and rage, and the rifle gives attack 50 and 30 rounds.
TEST_F(HeroTest, RunStartWritesBaseStatsFromTheTables) {
    StartRun();
    EXPECT_EQ(profile->BaseHp(), 1000);
    EXPECT_EQ(profile->CurrentHp(), 1000);
    EXPECT_EQ(profile->BaseMoveSpeed(), 5);
    EXPECT_EQ(profile->PlayerExpMax(), 100);
    EXPECT_EQ(profile->BaseAtk(), 50);
    EXPECT_EQ(profile->CurrentAtk(), 50);
    EXPECT_EQ(profile->CurrentAmmoCount(), 30);
    EXPECT_EQ(profile->AngryMax(), 100);
    EXPECT_FALSE(profile->RefeshProperty());
}

TEST_F(HeroTest, ADodgeShowsMissAndCancelsHitsAndHealsAlike) {
    StartRun();
    Vulnerable();
    profile->SetCurrentHp(500);
    // A dodge chance of 1 makes every roll succeed, so the outcome is not random. The heal goes
    // through the same roll as the hit.
    profile->SetDodge(1);
    PlayerCtrl::HurtPlayer(100);
    hero->AddHP(200);
    EXPECT_EQ(profile->CurrentHp(), 500);
    EXPECT_EQ(hitTexts, (std::vector<std::string>{"Miss", "Miss"}));
}

// Each stage lifts the previous guard before setting its own, so only one blocks at a time. The
// last hit, with none left, lands for the full 100.
TEST_F(HeroTest, HitsAreDroppedWhileProtectedInGodModeOrPaused) {
    StartRun();
    hero->m_RevivalTime = 0.5f;
    PlayerCtrl::HurtPlayer(100);
    EXPECT_EQ(profile->CurrentHp(), 1000);

    Vulnerable();
    CombatHooks::IsGod = [] { return true; };
    PlayerCtrl::HurtPlayer(100);
    EXPECT_EQ(profile->CurrentHp(), 1000);

    CombatHooks::IsGod = nullptr;
    play = false;
    PlayerCtrl::HurtPlayer(100);
    EXPECT_EQ(profile->CurrentHp(), 1000);

    play = true;
    PlayerCtrl::HurtPlayer(100);
    EXPECT_EQ(profile->CurrentHp(), 900);
}

TEST_F(HeroTest, RegenerationAddsOncePerSecondUpToTheMaximumEvenWhileProtected) {
    StartRun();
    profile->SetCurrentHp(985);
    profile->SetRecoverHp(10);
    // Protection of 5 s outlasts the 2.1 s that the test runs. The second tick would reach 1005
    // and is cut to 1000.
    hero->m_RevivalTime = 5;
    Seconds(0.9f);
    EXPECT_EQ(profile->CurrentHp(), 985);
    Seconds(0.2f);
    EXPECT_EQ(profile->CurrentHp(), 995);
    Seconds(1.0f);
    EXPECT_EQ(profile->CurrentHp(), 1000);
}

TEST_F(HeroTest, LifeStealHealsAFractionOfTheDamageButNotTheDead) {
    StartRun();
    profile->SetCurrentHp(500);
    profile->SetSuckHp(0.25f);
    hero->m_RevivalTime = 5;
    // 40 * 0.25 adds 10. The later 100000 would add 25000 but stops at the maximum, and a dead
    // hero stays at 0.
    hero->SuckHp(40);
    EXPECT_EQ(profile->CurrentHp(), 510);
    hero->SuckHp(100000);
    EXPECT_EQ(profile->CurrentHp(), 1000);
    PlayerCtrl::m_PlayerDie = true;
    profile->SetCurrentHp(0);
    hero->SuckHp(40);
    EXPECT_EQ(profile->CurrentHp(), 0);
}

// The bonus is 0.01 for each percent of health missing, so at half health it is 50 * 1.5 = 75.
// Life steal and regeneration are separate ways back to full, and both must bring the attack down
// to 50 again.
TEST_F(HeroTest, HealingBackToFullDropsTheLowHealthAttackBonus) {
    StartRun();
    Vulnerable();
    profile->SetHpAddAtkValue(0.01f);
    PlayerCtrl::HurtPlayer(500);
    EXPECT_EQ(profile->CurrentAtk(), 75);  // half health: +50 % of 50
    profile->SetSuckHp(1);
    hero->SuckHp(500);
    EXPECT_EQ(profile->CurrentAtk(), 50);
    PlayerCtrl::HurtPlayer(500);
    profile->SetRecoverHp(1000);
    Seconds(1.05f);
    EXPECT_EQ(profile->CurrentAtk(), 50);
}

// Without the cap, 1400 of 1000 health would count as -40 percent missing and pull the attack down
// to 30.
TEST_F(HeroTest, AHealPastTheMaximumNeverTurnsTheBonusesNegative) {
    StartRun();
    Vulnerable();
    profile->SetHpAddAtkValue(0.01f);
    profile->SetCurrentHp(900);
    hero->AddHP(500);
    EXPECT_EQ(profile->CurrentHp(), 1000);
    EXPECT_FLOAT_EQ(profile->PlayerHpValue(), 1.0f);
    EXPECT_EQ(profile->CurrentAtk(), 50);
}

TEST_F(HeroTest, DeathWithoutRevivalsOpensTheSettlementTwoSecondsLater) {
    int died = 0;
    // The listener cannot capture, so it reaches the local counter through a static pointer that
    // is set again on each run.
    static int* s_died;
    s_died = &died;
    Msger::AddListener(GMsg::Playerdie, +[] { ++*s_died; });
    StartRun();
    Vulnerable();
    PlayerCtrl::HurtPlayer(5000);
    EXPECT_EQ(profile->CurrentHp(), 0);
    EXPECT_TRUE(PlayerCtrl::m_PlayerDie);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(hero->m_AniRun, 3);
    Seconds(1.9f);
    EXPECT_TRUE(panels.empty());
    Seconds(0.2f);
    EXPECT_EQ(panels, (std::vector<std::string>{"DeadPanel"}));
    // The game was set to playing once and never paused, unlike in the revival case below.
    EXPECT_EQ(gamePlayCalls, (std::vector<bool>{true}));
}

TEST_F(HeroTest, DeathWithARevivalLeftPausesAndOffersIt) {
    revivals = 1;
    StartRun();
    Vulnerable();
    PlayerCtrl::HurtPlayer(5000);
    Seconds(2.1f);
    EXPECT_EQ(panels, (std::vector<std::string>{"RevivalPanel"}));
    EXPECT_FALSE(play);
}

TEST_F(HeroTest, RevivalRestoresHealthAndStartsFullRageProtected) {
    StartRun();
    Vulnerable();
    PlayerCtrl::HurtPlayer(5000);
    hero->Revival();
    EXPECT_EQ(profile->CurrentHp(), 1000);
    EXPECT_FALSE(PlayerCtrl::m_PlayerDie);
    EXPECT_TRUE(PlayerCtrl::inAngry);
    EXPECT_EQ(PlayerCtrl::_Angry, 100);
    EXPECT_GE(hero->m_RevivalTime, 3);
    EXPECT_EQ(skills, (std::vector<int32_t>{3, 1}));
}

TEST_F(HeroTest, NoHarmCounterCountsWholeSecondsUntilTheFirstHit) {
    StartRun();
    Seconds(2.5f);
    // The counts fall at 0 s, 1 s and 2 s, which makes 3 after 2.5 s. The hit freezes the number
    // for the rest of the run.
    EXPECT_EQ(PlayerCtrl::m_NoHarmTime, 3);  // once at creation, then every second
    Vulnerable();
    PlayerCtrl::HurtPlayer(1);
    Seconds(3);
    EXPECT_EQ(PlayerCtrl::m_NoHarmTime, 3);
}

TEST_F(HeroTest, ADestroyedHeroLeavesNoControllerBehind) {
    StartRun();
    engine::SceneObject::Destroy(hero->gameObject());
    // The hero pointer must not be used after this frame. The calls below are static and have to
    // cope with there being no controller.
    Frame();
    EXPECT_EQ(PlayerCtrl::playcontarl, nullptr);
    EXPECT_EQ(PlayerCtrl::GetRealPos(), engine::Vec3(0));
    PlayerCtrl::HurtPlayer(100);
    PlayerCtrl::AddExp(1000);
    EXPECT_EQ(profile->CurrentHp(), 1000);
}

}  // namespace
