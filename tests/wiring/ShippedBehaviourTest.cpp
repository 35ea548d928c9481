// Behaviours that need a seam between subsystems, played in the shipped
// composition: the executable's own wiring, not a test's setting of a seam.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShippedGame.h"
#include "game/audio/GameSound.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/playcontarl.h"
#include "game/enemies/BossEnemyCore.h"
#include "game/enemies/Config.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/LevelScene.h"
#include "game/enemies/LevelSmoething.h"
#include "game/profile/UserData.h"
#include "game/rules/RogueManager.h"
#include "game/tables/Table.h"
#include "game/ui/HudManager.h"
#include "game/ui/MainPanel.h"
#include "engine/audio/MusicPlayer.h"

namespace {

bool Playing() { return PlayerCtrl::playcontarl && LevelSmoething::IsGamePlay; }

std::string MusicNow() {
    const auto& track = engine::MusicPlayer::current();
    return engine::MusicPlayer::IsPlaying() && track ? track->name() : "";
}

struct ShippedRun : ::testing::Test {
    ShippedGame game;
    void SetUp() override {
        ASSERT_TRUE(game.BootWithScript(ShippedGame::kStartRun));
        ASSERT_TRUE(game.RunUntil(Playing, 60)) << "no run started from the menu";
        // A hero who cannot fall, so no death panel pauses what is measured.
        Config::isGod = true;
    }
};

}  // namespace

TEST_F(ShippedRun, PoisonTicksEverySecondForAsLongAsThePoisonedEnemyLives) {
    ASSERT_TRUE(game.RunUntil([] { return !EnemyManager::enemieslist.empty(); }, 30)) << "no enemy came";
    Config::canSpawnEnemy = false;
    const auto& picks = RougueLikeTable::list;
    const auto poison = std::find_if(picks.begin(), picks.end(), [](const RougueLike& r) { return r.Taype == 23; });
    ASSERT_NE(poison, picks.end()) << "no poison upgrade in config/Table_RougueLike";
    ASSERT_TRUE(RogueManager::TakeRogue(*poison));
    UserData* ud = UserData::instance;
    ASSERT_TRUE(ud);
    const int64_t tick = ud->PoisoningAtk();
    ASSERT_GT(tick, 0);

    EnemyObj* enemy = EnemyManager::enemieslist.front();
    enemy->life = enemy->maxlife = 1e9f;  // outlives the test
    enemy->Hurt(1, false, false);
    const float afterHit = enemy->life;
    game.Run(6.2);
    // Six ticks at least: poison goes on after its first tick.
    EXPECT_EQ(ud->PoisoningAtk(), tick) << "the tick damage was recomputed to another value";
    EXPECT_LE(enemy->life, afterHit - 6 * float(tick)) << "poison stopped ticking (tick " << tick << ")";
}

TEST_F(ShippedRun, RageMusicSurvivesAMusicStopAndTheBossWaveMusicComesBackAfterIt) {
    playcontarl* hero = PlayerCtrl::playcontarl;
    PlayerCtrl::inAngry = true;
    hero->RefreshAngry();
    const std::string rage = MusicNow();
    EXPECT_NE(rage.find("KillMod"), std::string::npos) << "rage plays " << rage;
    SoundCore::StopMusic();
    EXPECT_EQ(MusicNow(), rage) << "a music stop silenced the rage music";

    // A boss is on the map when rage ends: its music, not the fight music.
    BossEnemyCore::bcount = 1;
    PlayerCtrl::inAngry = false;
    hero->RefreshAngry();
    EXPECT_NE(MusicNow().find("BOSS"), std::string::npos) << "after rage in a boss wave: " << MusicNow();
}

TEST_F(ShippedRun, LevelSetUpClosesTheHudSoALeftoverBossBarGoes) {
    auto* hud = dynamic_cast<MainPanel*>(HudManager::Instance().Get("MainPanel"));
    ASSERT_TRUE(hud && hud->isShow);
    hud->ShowBossHp();
    ASSERT_TRUE(hud->einfo.Get() && hud->einfo.Get()->activeSelf());
    // A restart sets the level up again with no boss on the map.
    BossEnemyCore::bcount = 0;
    LevelScene::InitScene();
    EXPECT_TRUE(hud->isShow);
    EXPECT_FALSE(hud->einfo.Get()->activeSelf()) << "the boss bar of the last level stayed up";
}

TEST(ShippedMenu, StartingARunResetsWhatTheLastRunLeft) {
    ShippedGame game;
    // The script starts the run once the test has dirtied the last run's state.
    ASSERT_TRUE(game.BootWithScript(std::string("waitfor run.kills == 50\n") + ShippedGame::kStartRun));
    ASSERT_TRUE(game.RunUntil([] { return HudManager::Instance().Get("InitPanel") != nullptr; }, 10));
    PlayerCtrl::killenemy = 50;
    PlayerCtrl::angryKillCount = 9;
    Config::curRevivalTimes = 0;
    ASSERT_TRUE(game.RunUntil(Playing, 60)) << "no run started from the menu";
    EXPECT_EQ(PlayerCtrl::killenemy, 0);
    EXPECT_EQ(PlayerCtrl::angryKillCount, 0);
    EXPECT_EQ(Config::curRevivalTimes, Config::defaultRevivalTimes);
}
