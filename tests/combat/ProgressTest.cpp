/*
 * Checks how experience, rage and the sword combo change when kills, damage and hits are reported.
 * The tests call PlayerCtrl or the hero directly, let frames pass where the effect needs time, and
 * then read the profile, the rage bar and the hero's animation fields. Rage links most of the
 * cases: kills fill its bar, time and hits empty it, and its state decides the length of the
 * combo. StartRun comes before any of these calls.
 */
#include "HeroFixture.h"

namespace {

TEST_F(HeroTest, EachExperienceGainRaisesAtMostOneLevel) {
    StartRun();
    profile->SetLevelAddAtk(7);
    // The first level costs 100, so 150 is left. That already meets the new maximum of 150, but
    // the second level waits for the next call, even one that adds 0.
    PlayerCtrl::AddExp(250);
    EXPECT_EQ(profile->PlayerLevel(), 1);
    EXPECT_EQ(profile->PlayerExp(), 150);
    EXPECT_EQ(profile->PlayerExpMax(), 150);
    EXPECT_EQ(profile->CurrentAtk(), 57);
    PlayerCtrl::AddExp(0);
    EXPECT_EQ(profile->PlayerLevel(), 2);
    EXPECT_EQ(profile->PlayerExp(), 0);
    EXPECT_EQ(profile->PlayerExpMax(), 225);
    EXPECT_EQ(panels, (std::vector<std::string>{"RoguelikePanel", "RoguelikePanel"}));
    // One point short of 225, so the level stays.
    PlayerCtrl::AddExp(224);
    EXPECT_EQ(profile->PlayerLevel(), 2);
}

// Rage tuning of the fixture: maximum 100, drain -10.7 a second (taken as
// -10), refill 0.01 per damage point, hits -1 outside and -30 inside.
TEST_F(HeroTest, TheKillThatFillsTheBarStartsRageProtectedAndFrozen) {
    StartRun();
    // 3 * 30 = 90 stays under the maximum of 100; the fourth kill crosses it.
    for (int i = 0; i < 3; ++i) PlayerCtrl::AddKill(30);
    EXPECT_FALSE(PlayerCtrl::inAngry);
    EXPECT_EQ(PlayerCtrl::_Angry, 90);
    PlayerCtrl::AddKill(30);
    EXPECT_TRUE(PlayerCtrl::inAngry);
    EXPECT_EQ(PlayerCtrl::killenemy, 4);
    EXPECT_EQ(skills, (std::vector<int32_t>{3}));
    EXPECT_FALSE(hero->m_IsMove);
    EXPECT_FLOAT_EQ(hero->m_RevivalTime, 3);
    EXPECT_EQ(hero->m_AniAtk, 100);
    EXPECT_FLOAT_EQ(hero->wfire, 0.1f);  // the first rage, before the hint was seen
    // With wfire at 0.1 the first drain falls at about 0.1 + 1 = 1.1 seconds, so a wait of 1.3
    // seconds takes in exactly one.
    Seconds(1.3f);
    EXPECT_TRUE(hero->m_IsMove);
    EXPECT_EQ(hero->m_AniAtk, 0);
    // 120 from the kills, one drain of 10 by now; kills in rage add nothing.
    PlayerCtrl::AddKill(30);
    EXPECT_EQ(PlayerCtrl::_Angry, 110);
}

TEST_F(HeroTest, RageDrainsByWholeStepsOnceASecondFromTheEndOfTheRoar) {
    // With this key set wfire is 1.25 instead of 0.1, which moves the first drain to 1.25 + 1 =
    // 2.25 seconds.
    engine::KeyValueStore::Instance().SetInt("playerpower", 1);
    StartRun();
    PlayerCtrl::AddKill(100);
    EXPECT_FLOAT_EQ(hero->wfire, 1.25f);
    const double start = engine::Time::time;
    float last = PlayerCtrl::_Angry;
    std::vector<double> drains;
    // The limit of 30 seconds ends the loop even if rage never does.
    while (PlayerCtrl::inAngry && engine::Time::time - start < 30) {
        Frame();
        // Recorded before the rage check below, so the last drain, which ends rage, is counted
        // too: 100 / 10 = 10 drains.
        if (PlayerCtrl::_Angry != last) drains.push_back(engine::Time::time - start);
        if (PlayerCtrl::inAngry) {
            EXPECT_EQ(last - PlayerCtrl::_Angry, PlayerCtrl::_Angry != last ? 10 : 0);
        }
        last = PlayerCtrl::_Angry;
    }
    ASSERT_EQ(drains.size(), 10u);
    EXPECT_NEAR(drains[0], 2.25, 0.02);
    EXPECT_NEAR(drains[1], 3.25, 0.04);
    EXPECT_FALSE(PlayerCtrl::inAngry);
    EXPECT_EQ(PlayerCtrl::_Angry, 0);
}

TEST_F(HeroTest, DamageDealtInRageRefillsTheBarUpToItsMaximum) {
    StartRun();
    PlayerCtrl::AddKill(100);
    // Starting from 50, 500 damage gives 500 * 0.01 = 5 points. The later 100000 would give 1000
    // and has to stop at 100.
    PlayerCtrl::_Angry = 50;
    PlayerCtrl::HurtEnmy(500);
    Frame();
    EXPECT_EQ(PlayerCtrl::_Angry, 55);
    PlayerCtrl::HurtEnmy(100000);
    Frame();
    EXPECT_EQ(PlayerCtrl::_Angry, 100);
    PlayerCtrl::CloseAngry();
    // Outside rage the damage is not counted, so nothing is left over to refill a later rage.
    PlayerCtrl::HurtEnmy(500);
    EXPECT_EQ(PlayerCtrl::hurtcount, 0);
}

TEST_F(HeroTest, HitsMoveTheRageBarByTheirSignedStepAndCanEndRage) {
    StartRun();
    Vulnerable();
    PlayerCtrl::HurtPlayer(10);
    EXPECT_EQ(PlayerCtrl::_Angry, -1);  // outside rage: not clamped
    // From -1 the kill worth 100 would only reach 99 and rage would not start.
    PlayerCtrl::_Angry = 0;
    PlayerCtrl::AddKill(100);
    // 20 - 30 falls below zero, which ends rage and leaves the bar at 0 instead of -10.
    PlayerCtrl::_Angry = 20;
    PlayerCtrl::HurtPlayer(10);  // protected by the roar, yet the bar moves
    EXPECT_FALSE(PlayerCtrl::inAngry);
    EXPECT_EQ(PlayerCtrl::_Angry, 0);
    // Only the first of the two hits of 10 costs health.
    EXPECT_EQ(profile->CurrentHp(), 990);
}

TEST_F(HeroTest, TheSwordComboIsThreeStrikesOutsideRageAndFourInRage) {
    StartRun(6);
    ASSERT_EQ(weapon->_id, playcontarl::kSwordId);
    std::vector<int32_t> atk;
    auto strike = [&] {
        hero->SwordAni();
        atk.push_back(hero->m_AniAtk);
    };
    for (int i = 0; i < 4; ++i) strike();
    EXPECT_EQ(atk, (std::vector<int32_t>{21, 22, 23, 21}));

    atk.clear();
    // Four strikes leave the combo one strike in; without this the rage combo would not begin at
    // 21.
    weapon->AtkCount = 0;
    PlayerCtrl::inAngry = true;
    for (int i = 0; i < 3; ++i) strike();
    // Called without the helper, because the fourth rage strike is checked by the movement lock
    // and not by an animation number.
    hero->SwordAni();
    EXPECT_FALSE(hero->m_IsMove);  // the spin
    EXPECT_EQ(atk, (std::vector<int32_t>{21, 22, 23}));
    Seconds(1.6f);
    EXPECT_TRUE(hero->m_IsMove);
}

TEST_F(HeroTest, RageEndingMidComboStartsTheNextComboFromTheFirstStrike) {
    StartRun(6);
    PlayerCtrl::inAngry = true;
    // Three strikes are a full combo outside rage but not inside it, so rage ends here with a
    // fourth strike still due.
    for (int i = 0; i < 3; ++i) hero->SwordAni();
    PlayerCtrl::CloseAngry();
    hero->SwordAni();
    EXPECT_EQ(hero->m_AniAtk, 21);
    EXPECT_TRUE(hero->m_IsMove);
    // The count has to be back in 0 to 2, the range of the three-strike combo.
    EXPECT_GE(weapon->AtkCount, 0);
    EXPECT_LT(weapon->AtkCount, 3);
}

TEST_F(HeroTest, ReSetPlayerClearsTheRunAndTheNextHeroRebuildsItsStats) {
    StartRun();
    PlayerCtrl::AddKill(10);
    // 250 points reach level 1, so the level 0 expected below shows a real reset.
    PlayerCtrl::AddExp(250);
    PlayerCtrl::ReSetPlayer();
    EXPECT_EQ(PlayerCtrl::killenemy, 0);
    EXPECT_EQ(profile->PlayerLevel(), 0);
    EXPECT_TRUE(profile->RefeshProperty());
}

}  // namespace
