/*
 * Drives the main panel the way the running game does: a test sets the state, broadcasts a
 * message, lets time pass with Advance, and then reads texts, visible elements and recorded calls.
 * SetUp ties the HUD's hooks to fields such as runLevel, rage and dead, so changing a field
 * changes what the panel sees at the next message. Banners, scene loads and the reinforcement
 * offer are delayed and do not come due until Advance moves the tween clock. The panels opened
 * next are probes that count how often they were shown.
 */
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/GMsg.h"
#include "game/framework/SceneCore.h"
#include "game/tables/Table.h"
#include "tests/hud/HudFixture.h"

namespace {

class MainPanelTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // These hooks come after HudTest::SetUp, which resets the links, and before the panel is
        // shown, so it finds the run's state from the start.
        HudLinks::RunLevel = [this] { return runLevel; };
        HudLinks::SetRunLevel = [this](int32_t l) { runLevel = l; };
        HudLinks::LevelIndex = [this] { return runLevel; };
        HudLinks::LevelReset = [this](bool, bool) { ++resets; };
        // Records the scene name and loads nothing, so the panel under test stays in place.
        HudLinks::LoadLevelScene = [this](const std::string& s) { loaded.push_back(s); };
        HudLinks::InRage = [this] { return rage; };
        HudLinks::PlayerDead = [this] { return dead; };
        HudLinks::EnemiesPerInterval = [] { return 4; };
        HudLinks::CurrentEnemyCount = [this] { return enemyCount; };
        HudLinks::SetCurrentEnemyCount = [this](int32_t n) { enemyCount = n; };
        // Base health 200 and current health 150 give the 75% that the first test expects.
        u->SetBaseHp(200);
        u->SetCurrentHp(150);
        u->SetCurrentAmmoCount(24);
        HudCore::Show(HudTag::MainPanel, HudOpenType::AddOpen);
        hud = Panel<MainPanel>(HudTag::MainPanel);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use hud without checking it.
        ASSERT_NE(hud, nullptr);
        ASSERT_FALSE(hud->NotInit());
    }
    std::string Text(const char* element) {
        auto* t = hud->Find<engine::Text>(element);
        return t ? t->text() : "<none>";
    }
    // A missing element counts as inactive. A misspelt name therefore shows up in a check that
    // expects true, and not in one that expects false.
    bool Active(const char* element) {
        engine::SceneObject* o = hud->Find(element);
        return o && o->activeSelf();
    }

    MainPanel* hud = nullptr;
    int32_t runLevel = 0, enemyCount = 0;
    int resets = 0;
    std::vector<std::string> loaded;
    bool rage = false, dead = false;
};

TEST_F(MainPanelTest, PlayerStateTexts) {
    // Levels are stored from zero, so 2 is shown as 3.
    u->SetPlayerLevel(2);
    Msger::Broadcast(GMsg::Refreshpinfo);
    EXPECT_EQ(Text("lvvalue"), "3");
    EXPECT_EQ(Text("hpvalue2"), "75%");
    EXPECT_FLOAT_EQ(hud->hpvalue.Get()->fillAmount, 0.75f);
    EXPECT_EQ(Text("bulletvalue"), "24");

    // With weapon 6 in the list the panel shows A, although the ammo count is still 24.
    u->PlayerWeapon().UseWeaponList = {6};
    u->SetCurrentHp(0);
    Msger::Broadcast(GMsg::Refreshpinfo);
    EXPECT_EQ(Text("bulletvalue"), "A") << "the sword never runs dry";
    EXPECT_EQ(Text("hpvalue2"), "0%");

    u->SetPlayerExp(3);
    u->SetPlayerExpMax(12);
    Msger::Broadcast(GMsg::InitKillAndExp);
    EXPECT_EQ(Text("exptext"), "3/12");
    EXPECT_FLOAT_EQ(hud->expvalue.Get()->fillAmount, 0.25f);

    // 22 points against a maximum of 18 must be limited in both places, the text and the bar.
    u->SetPlayerExp(22);
    u->SetPlayerExpMax(18);
    Msger::Broadcast(GMsg::InitKillAndExp);
    EXPECT_EQ(Text("exptext"), "18/18") << "a carried-over gain never reads above the maximum";
    EXPECT_FLOAT_EQ(hud->expvalue.Get()->fillAmount, 1.0f);
}

// Checks just before and just after each limit. The offer is absent at 1.9 s and there at 2.1 s,
// and the banner, which lasts three seconds, is gone at 5.6 s.
TEST_F(MainPanelTest, PassingALevelOnTheSameMapResetsInPlaceAndOffersReinforcementTwoSecondsLater) {
    runLevel = 2;  // LevelMG row 2: no transition
    Msger::Broadcast(GMsg::PassLevel);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(Text("leveltext"), "3");
    EXPECT_TRUE(Active("nextwavemsg"));
    // The record holds the level as passed, 2, while the text above counts from one and reads 3.
    EXPECT_EQ(u->PlayerTask().TaskDic["2_0"], 2) << "levels reached";
    Advance(1.9f);
    EXPECT_EQ(Probe(HudTag::ExtraReinforcePanel)->shows, 0);
    Advance(0.2f);
    EXPECT_EQ(Probe(HudTag::ExtraReinforcePanel)->shows, 1);
    Advance(3.5f);
    EXPECT_FALSE(Active("nextwavemsg")) << "the banner goes after three seconds";
}

// The scene is requested between 1.9 and 2.1 s. The offer follows five seconds after the pass: it
// is absent at 4.9 s and shown at 5.1 s.
TEST_F(MainPanelTest, PassingIntoANewMapLoadsItAfterTwoSecondsAndReinforcesThreeSecondsLater) {
    runLevel = 5;  // LevelMG row 5: transition to map 1
    Msger::Broadcast(GMsg::PassLevel);
    EXPECT_EQ(resets, 0);
    Advance(1.9f);
    EXPECT_TRUE(loaded.empty());
    Advance(0.2f);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], "Main_01");
    EXPECT_TRUE(SceneCore::m_IsLoadLevelScene);
    Advance(2.8f);
    EXPECT_EQ(Probe(HudTag::ExtraReinforcePanel)->shows, 0);
    Advance(0.2f);
    EXPECT_EQ(Probe(HudTag::ExtraReinforcePanel)->shows, 1);
}

// On a map change the loading doors close two seconds after the pass: the
// banner and any achievement notice wait for the new map instead of playing
// out under the doors.
TEST_F(MainPanelTest, PassingIntoANewMapHoldsTheBannerAndNoticesUntilTheDoorsOpen) {
    const Achievement& row = AchievementTable::list.front();
    for (const int32_t level : {5, 29}) {  // the next map, the final boss's arena
        SCOPED_TRACE(level);
        runLevel = level;
        Msger::Broadcast(GMsg::PassLevel);
        // The notice is sent after the pass, so it arrives while the panel is already holding
        // things back for the doors.
        Msger::Broadcast(GMsg::TaskShow, std::any(row.Id));
        EXPECT_FALSE(Active("nextwavemsg"));
        EXPECT_FALSE(Active("TaskInfo"));
        // Four seconds is longer than the three a banner lasts. If its time ran while it was held
        // back, nothing would be left to show once the doors open.
        Advance(4.0f);
        EXPECT_FALSE(Active("nextwavemsg")) << "still behind the doors";
        EXPECT_FALSE(Active("TaskInfo"));
        Msger::Broadcast(GMsg::CurtainLifted);
        EXPECT_TRUE(Active("nextwavemsg"));
        EXPECT_TRUE(Active("TaskInfo"));
        EXPECT_EQ(Text("TaskTitle"), LocalizeCore::Get(row.LangugageID1));
        Advance(3.5f);
        EXPECT_FALSE(Active("nextwavemsg")) << "then it plays its three seconds as usual";
        EXPECT_FALSE(Active("TaskInfo"));
    }
    // Once the doors are open, notices show at once again.
    Msger::Broadcast(GMsg::TaskShow, std::any(row.Id));
    EXPECT_TRUE(Active("TaskInfo"));
}

// Cancelling the reinforcement also has to drop the held banner and the waiting for the doors.
// Otherwise the old banner would appear in the new run, or the next pass on the same map would
// keep waiting for doors that do not move.
TEST_F(MainPanelTest, ANewRunForgetsWhatWaitedForTheDoors) {
    runLevel = 5;
    Msger::Broadcast(GMsg::PassLevel);
    MainPanel::CancelPendingReinforce();
    Msger::Broadcast(GMsg::CurtainLifted);
    EXPECT_FALSE(Active("nextwavemsg"));
    runLevel = 2;
    Msger::Broadcast(GMsg::PassLevel);
    EXPECT_TRUE(Active("nextwavemsg")) << "a pass on the same map shows its banner at once";
}

// Level 29 counts from zero and is the last of 30, so the arena with scene index 6 is loaded and
// there is no reset in place.
TEST_F(MainPanelTest, TheLevelBeforeTheFinalOneLoadsTheBossArenaWhateverTheRowSays) {
    runLevel = 29;
    Msger::Broadcast(GMsg::PassLevel);
    Advance(2.1f);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], "Main_06");
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(Text("levelprogress1"), "L30/30");
    EXPECT_FALSE(Active("levelprogressbg")) << "no progress bar on the final level";
}

TEST_F(MainPanelTest, APauseFreezesThePendingReinforcement) {
    runLevel = 2;
    Msger::Broadcast(GMsg::PassLevel);
    Advance(1.0f);
    Msger::Broadcast(GMsg::VantoPause);
    // These five seconds must not count. The wait adds up 1.0 s before the pause and 1.1 s after
    // it, which passes the two seconds.
    Advance(5.0f);
    EXPECT_EQ(Probe(HudTag::ExtraReinforcePanel)->shows, 0);
    Msger::Broadcast(GMsg::VantoResume);
    Advance(1.1f);
    EXPECT_EQ(Probe(HudTag::ExtraReinforcePanel)->shows, 1);
}

TEST_F(MainPanelTest, ANewRunDropsAReinforcementStillPending) {
    runLevel = 2;
    Msger::Broadcast(GMsg::PassLevel);
    MainPanel::CancelPendingReinforce();
    // Three seconds is past the two-second delay, so an offer that had survived the cancel would
    // have opened.
    Advance(3.0f);
    EXPECT_EQ(Probe(HudTag::ExtraReinforcePanel)->shows, 0);
}

TEST_F(MainPanelTest, BeatingTheFinalBossPaysOnceAndTheCollectButtonOpensTheSettlement) {
    runLevel = 29;
    // Takes the balances before the award, so the checks measure the gain whatever the profile
    // held. The gold comes from the table, and the diamonds are a fixed 100.
    const uint64_t gold = u->Gold(), dia = u->Diamond();
    const uint64_t award = uint64_t(SomethingTable::list.front().EndBOSSgold);
    Msger::Broadcast(GMsg::BossDie);
    Msger::Broadcast(GMsg::BossDie);  // the boss may report its fall twice
    EXPECT_EQ(u->Gold(), gold + award);
    EXPECT_EQ(u->Diamond(), dia + 100);
    EXPECT_EQ(runLevel, 30);
    EXPECT_FALSE(playing);
    EXPECT_TRUE(Active("awardPanel"));
    EXPECT_EQ(Text("BossAwardGold"), std::to_string(award));
    // The settlement waits for this press. Until then the award panel is up and the run is held.
    Press(hud, "awardPanel/awardframe/UI_huoqu");
    EXPECT_FALSE(Active("awardPanel"));
    EXPECT_EQ(Probe(HudTag::DeadPanel)->shows, 1);
}

TEST_F(MainPanelTest, TheRageHintShowsOnTheFirstRageOnlyAndHoldsTheRun) {
    rage = true;
    Msger::Broadcast(GMsg::Refreshpinfo);
    EXPECT_TRUE(Active("maskpower"));
    EXPECT_TRUE(Active("powerfx"));
    // State 3 stands for rage itself. The filling bar was seen to give 0, 1 and 2 in the RageState
    // test.
    EXPECT_EQ(hud->PowerState(), 3);
    EXPECT_FALSE(playing);
    Press(hud, "maskpower");
    EXPECT_FALSE(Active("maskpower"));
    EXPECT_TRUE(playing);
    // The seen hint is kept in the key-value store, not in the panel, so tests that need rage
    // without the hint set this key to 1 first.
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("playerpower", 0), 1);

    // Rage has to end and begin again here: the effect must come back with it, and the hint must
    // not.
    rage = false;
    Msger::Broadcast(GMsg::Refreshpinfo);
    EXPECT_FALSE(Active("powerfx"));
    rage = true;
    Msger::Broadcast(GMsg::Refreshpinfo);
    EXPECT_TRUE(Active("powerfx"));
    EXPECT_FALSE(Active("maskpower")) << "never a second time";
    EXPECT_TRUE(playing);
}

TEST_F(MainPanelTest, TheRageHintAndTheDraftEachKeepTheRunPausedWhileTheOtherIsUp) {
    // One kill fills the rage bar and levels the hero up: both hold the run.
    for (bool hintFirst : {true, false}) {
        SCOPED_TRACE(hintFirst ? "hint dismissed first" : "draft closed first");
        // The first pass marks the hint as seen, so it is cleared for the second. The message with
        // rage off then lets the panel notice a new start of rage further down.
        engine::KeyValueStore::Instance().SetInt("playerpower", 0);
        rage = false;
        Msger::Broadcast(GMsg::Refreshpinfo);
        HudCore::Show(HudTag::RoguelikePanel, HudOpenType::AddOpen);
        rage = true;
        Msger::Broadcast(GMsg::Refreshpinfo);
        ASSERT_TRUE(Active("maskpower"));
        ASSERT_FALSE(playing);
        auto* draft = Panel<RoguelikePanel>(HudTag::RoguelikePanel);
        // Both orders are tried, because each panel on closing must check whether the other still
        // holds the run. The draft counts as closed once the offer to double is closed too.
        if (hintFirst) {
            Press(hud, "maskpower");
            EXPECT_FALSE(playing) << "the draft is still up";
            Press(draft, "Content/Item0");
            Press(Panel<DoubleRogueItemPanel>(HudTag::DoubleRogueItemPanel), "frame/btnClose");
        } else {
            Press(draft, "Content/Item0");
            Press(Panel<DoubleRogueItemPanel>(HudTag::DoubleRogueItemPanel), "frame/btnClose");
            EXPECT_FALSE(playing) << "the rage hint is still up";
            Press(hud, "maskpower");
        }
        EXPECT_TRUE(playing);
    }
}

TEST_F(MainPanelTest, RageKillsBuildAStreakAndTheBestIsKept) {
    float best = 0;
    HudLinks::BestStreak = [&] { return best; };
    HudLinks::SetBestStreak = [&](float b) { best = b; };
    // With the hint already seen, rage does not open it, and the kills are counted without a pause
    // in between.
    engine::KeyValueStore::Instance().SetInt("playerpower", 1);
    rage = true;
    for (int i = 0; i < 3; ++i) Msger::Broadcast(GMsg::KillEnemy);
    EXPECT_EQ(Text("overkill"), "x3");
    EXPECT_TRUE(Active("overkillfx"));
    EXPECT_FLOAT_EQ(best, 3);
    rage = false;
    // A kill outside rage ends the streak, leaving -1. The next kill in rage therefore shows x1,
    // which does not replace the best of 3.
    Msger::Broadcast(GMsg::KillEnemy);
    EXPECT_EQ(hud->streak.overkillcount, -1);
    rage = true;
    Msger::Broadcast(GMsg::KillEnemy);
    EXPECT_EQ(Text("overkill"), "x1");
    EXPECT_FLOAT_EQ(best, 3);
}

// The blocker follows the PlayerDead hook at each refresh. It stays while the hero is still dead
// and goes with the first refresh after the revival.
TEST_F(MainPanelTest, TheDeathBlockerLiftsWhenTheHeroIsRevived) {
    dead = true;
    Msger::Broadcast(GMsg::Playerdie);
    EXPECT_TRUE(Active("uimask"));
    u->SetCurrentHp(0);
    Msger::Broadcast(GMsg::Refreshpinfo);
    EXPECT_TRUE(Active("uimask"));
    dead = false;
    u->SetCurrentHp(200);
    Msger::Broadcast(GMsg::Refreshpinfo);
    EXPECT_FALSE(Active("uimask"));
}

TEST_F(MainPanelTest, TheWaveBossBarShowsOutsideTheFinalLevelOnly) {
    HudLinks::BossId = [] { return 2; };
    HudLinks::BossNumber = [] { return std::string("X2"); };
    HudLinks::BossSlider0 = [] { return 1.0f; };
    HudLinks::BossSlider1 = [] { return 0.4f; };
    // The message carries a bool: true announces the boss with the warning, and false reports that
    // it is over and takes the bar away.
    Msger::Broadcast(GMsg::BossComing, std::any(true));
    EXPECT_TRUE(Active("warnmsg"));
    Msger::Broadcast(GMsg::ShowBossHp);
    Msger::Broadcast(GMsg::RefreshBossInfo);
    EXPECT_TRUE(Active("einfo"));
    EXPECT_EQ(Text("hptext"), "X2");
    EXPECT_FLOAT_EQ(hud->hpvalue1.Get()->fillAmount, 0.4f);
    Msger::Broadcast(GMsg::BossComing, std::any(false));
    EXPECT_FALSE(Active("einfo"));

    // On the final level the wave boss bar stays hidden and the final boss has its own bar. Its
    // 0.125 is rounded to the even neighbour, 12%.
    runLevel = 29;
    Msger::Broadcast(GMsg::ShowBossHp);
    EXPECT_FALSE(Active("einfo"));
    u->PlayerBossHpValue = 0.125f;
    Msger::Broadcast(GMsg::PlayerBossHpRefresh);
    EXPECT_TRUE(Active("PlayerBossHp"));
    EXPECT_EQ(Text("PlayerBossHpValue"), "12%");
}

TEST_F(MainPanelTest, LevelProgressFillsWithTheSpawnIntervals) {
    // With 4 enemies per interval each message adds 4 / 10 = 0.4. Three make 1.2, and the bar must
    // stop at 1.
    enemyCount = 10;
    for (int i = 0; i < 3; ++i) Msger::Broadcast(GMsg::CreateEnemy);
    EXPECT_FLOAT_EQ(hud->m_LevelProgress.Get()->fillAmount, 1.0f);
}

// Tests the two conditions one at a time: first ClickStop is false with the hero alive, then it is
// true with the hero dead. Just the third press, with ClickStop true and the hero alive, opens the
// menu.
TEST_F(MainPanelTest, ThePauseButtonWaitsWhileTheHeroIsDeadOrTheChestFalls) {
    bool clickStop = false;
    HudLinks::ClickStop = [&] { return clickStop; };
    Press(hud, "settingbtn");
    EXPECT_EQ(Probe(HudTag::MunePanel)->shows, 0);
    clickStop = true;
    dead = true;
    Press(hud, "settingbtn");
    EXPECT_EQ(Probe(HudTag::MunePanel)->shows, 0);
    dead = false;
    Press(hud, "settingbtn");
    EXPECT_EQ(Probe(HudTag::MunePanel)->shows, 1);
}

TEST_F(MainPanelTest, AnAchievementNoticeShowsItsRowAndFades) {
    const Achievement& row = AchievementTable::list.front();
    Msger::Broadcast(GMsg::TaskShow, std::any(row.Id));
    EXPECT_TRUE(Active("TaskInfo"));
    EXPECT_EQ(Text("TaskTitle"), LocalizeCore::Get(row.LangugageID1));
    EXPECT_EQ(hud->m_TaskIconBg.Get()->spriteName(), "img_achv_lv" + std::to_string(row.AchLevel) + "_1");
    Advance(3.1f);
    EXPECT_FALSE(Active("TaskInfo"));
    // Shown again and hidden by message with no time passing, so it is the message that closes the
    // notice and not its three seconds running out.
    Msger::Broadcast(GMsg::TaskShow, std::any(row.Id));
    Msger::Broadcast(GMsg::HideTaskInfo);
    EXPECT_FALSE(Active("TaskInfo"));
}

}  // namespace
