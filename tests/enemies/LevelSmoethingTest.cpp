/*
 * Checks the run state in LevelSmoething and the switches in Config: how difficulty follows the
 * level, which plan row a level uses, and how pausing and tutorial messages change the flags.
 * Difficulty tests first load a row through Row and then set a level, as the factors depend on
 * both. Message tests add their own listeners, or bind Config's, before anything is broadcast.
 */
#include "EnemiesFixture.h"

namespace {
class LevelState : public EnemiesTest {
protected:
    void Row(int which, double hp, double atk, double speed, int speedMax, int repeat) {
        Something s;
        s.id = 1;
        s.WhichLevel = which;
        s.EHpIncre = hp;
        s.EAtkIncre = atk;
        s.ESpeedIncre = speed;
        s.ESpeedMax = speedMax;
        s.RepeatLevel = repeat;
        ASSERT_TRUE(SomethingTable::SetRows({s}));
        // LevelSmoething keeps a pointer to the row it found; without this it would go on using
        // the one from before SetRows.
        LevelSmoething::_something = nullptr;
    }
};
}  // namespace

TEST_F(LevelState, DifficultyGrowsOnlyPastItsThresholdAndSpeedStopsAtItsCap) {
    Row(3, 1.2, 1.1, 1.5, 2, 10);
    // A factor is 1 + (increase - 1) x levels past the threshold. At level 5 that is 2 levels, so
    // life is 1 + 0.2 x 2 = 1.4. At level 100 speed would be 49.5 and is held at 2. Level 4 after
    // 5 shows that values are worked out anew and not added up.
    const struct {
        int level;
        int v;
        double hp, atk, speed;
    } cases[] = {{0, 0, 1, 1, 1}, {3, 0, 1, 1, 1}, {5, 2, 1.4, 1.2, 2}, {4, 1, 1.2, 1.1, 1.5}, {100, 97, 20.4, 10.7, 2}};
    for (auto c : cases) {
        SCOPED_TRACE(c.level);
        LevelSmoething::SetLevel(c.level);
        EXPECT_EQ(LevelSmoething::v_level, c.v);
        EXPECT_NEAR(LevelSmoething::EHpIncre(), c.hp, 1e-9);
        EXPECT_NEAR(LevelSmoething::EAtkIncre(), c.atk, 1e-9);
        EXPECT_NEAR(LevelSmoething::ESpeedIncre(), c.speed, 1e-9);
    }
}

TEST_F(LevelState, RowWithoutSpeedCapDoesNotFreezeEnemies) {
    Row(0, 1, 1, 1.1, 0, 10);
    LevelSmoething::SetLevel(2);
    // A cap of 0 means no cap: 1 + 0.1 x 2 = 1.2. Used as a limit it would bring the speed down to
    // 0.
    EXPECT_NEAR(LevelSmoething::ESpeedIncre(), 1.2, 1e-9);
}

TEST_F(LevelState, LevelsPastThePlanRepeatItsLastRow) {
    Row(0, 1, 1, 1, 2, 10);
    // With 10 planned levels the base levels run from 0 to 9, so 9 is the last to stand for itself
    // and higher ones stay on it.
    for (int level : {9, 10, 11, 12, 40}) {
        LevelSmoething::SetLevel(level);
        EXPECT_EQ(LevelSmoething::GetBaseLevel(), 9) << level;
    }
    LevelSmoething::SetLevel(4);
    EXPECT_EQ(LevelSmoething::GetBaseLevel(), 4);
}

TEST_F(LevelState, SceneStartTakesTheLevelFromThePassedLevelsOrTheDeveloperOverride) {
    Row(1, 1, 1, 1, 2, 10);
    Basic b;
    // Only the number of entries matters: three passed levels give level 3, which is 2 past the
    // threshold of 1.
    PlayerCtrl::m_PassLevel = {&b, &b, &b};
    LevelSmoething::Init();
    EXPECT_EQ(LevelSmoething::_level, 3);
    EXPECT_EQ(LevelSmoething::v_level, 2);
    Config::levelIndex = 7;
    LevelSmoething::Init();
    EXPECT_EQ(LevelSmoething::_level, 7);
    EXPECT_EQ(LevelSmoething::v_level, 2);  // the override leaves the growth alone
}

TEST_F(LevelState, LevelUpAnnouncesThePassedLevel) {
    int passed = 0;
    Msger::AddNull(GMsg::PassLevel, {}, [&] { ++passed; });
    LevelSmoething::LevelUp();
    EXPECT_EQ(LevelSmoething::_level, 1);
    EXPECT_EQ(passed, 1);
}

TEST_F(LevelState, PauseIsAnnouncedBeforeTheFlagChangesAndSpawningFollowsIt) {
    std::vector<std::string> seen;
    // The listener notes the flag at the moment of the message, which shows that listeners still
    // see the old state.
    Msger::AddNull(GMsg::VantoPause, {}, [&] { seen.push_back(std::string("pause while playing=") + (LevelSmoething::IsGamePlay ? "1" : "0")); });
    Msger::AddNull(GMsg::VantoResume, {}, [&] { seen.push_back(std::string("resume while playing=") + (LevelSmoething::IsGamePlay ? "1" : "0")); });
    LevelSmoething::SetGamePlay(false);
    EXPECT_FALSE(LevelSmoething::IsGamePlay);
    EXPECT_FALSE(Config::canSpawnEnemy);
    Msger::Broadcast(GMsg::DontSpawnEnemy);  // not bound yet: nothing
    LevelSmoething::SetGamePlay(true);
    EXPECT_TRUE(Config::canSpawnEnemy);
    const std::vector<std::string> want = {"pause while playing=1", "resume while playing=0"};
    EXPECT_EQ(seen, want);
}

TEST_F(LevelState, TutorialMessagesSwitchTheRunFlags) {
    Config::BindEvent();
    // The count of one listener at the end shows that the second call added none.
    Config::BindEvent();  // once is enough, twice changes nothing
    const struct {
        const char* msg;
        std::function<bool()> holds;
    } cases[] = {
        {GMsg::PauseGame, [] { return !LevelSmoething::IsGamePlay; }},
        {GMsg::ResumeGame, [] { return LevelSmoething::IsGamePlay; }},
        {GMsg::EnemyShallNotMove, [] { return !Config::canEnemyMove; }},
        {GMsg::EnemyShallMove, [] { return Config::canEnemyMove; }},
        {GMsg::DontSpawnEnemy, [] { return !Config::canSpawnEnemy; }},
        {GMsg::SpawnEnemy, [] { return Config::canSpawnEnemy; }},
    };
    // The order matters: in each pair the off message comes first, so the on message has a changed
    // flag to put back.
    for (auto& c : cases) {
        Msger::Broadcast(c.msg);
        EXPECT_TRUE(c.holds()) << c.msg;
    }
    EXPECT_EQ(Msger::ListenerCount(GMsg::PauseGame), 1u);
    // Resuming play lets spawning run again, whatever the tutorial said.
    Msger::Broadcast(GMsg::DontSpawnEnemy);
    LevelSmoething::SetGamePlay(true);
    EXPECT_TRUE(Config::canSpawnEnemy);
}
