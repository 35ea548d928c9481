/*
 * Plays the save-slot panel from both sides: inside a run a slot saves that run after a question,
 * and from the menu a filled slot starts a run from its data. The inRun flag answers
 * SaveDataPanel::IsPlayGame and so picks the side. Run data comes from the CaptureRun hook, slots
 * travel as JSON text under the store key LocalDataInfo, and starts are seen through a fake
 * loading screen. Checks read both what the panel draws and what the store holds.
 */
#include <vector>

#include "SettingsFixture.h"
#include "engine/json/JsonMapper.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/Config.h"

using namespace settings_test;

namespace {

// The loading screen, only to see which way a run was started.
class FakeLoad : public LoadScreen {
public:
    // The two start routes are counted; the other calls do nothing, and LoadLevelScene drops its
    // callback, so no scene is loaded through it.
    int alone = 0, over = 0;
    void ShowOver() override { ++over; }
    void ShowAlone() override { ++alone; }
    void ShowLoadPanel() override {}
    void ShowLoadLevel() override {}
    void RefreshValue(float) override {}
    void LoadLevelScene(std::function<void()>) override {}
    void CloseBg() override {}
    void CloseLoad() override {}
};

class SaveDataPanelTest : public PanelWorld {
protected:
    // The base SetUp goes first because it clears these same hooks. The lambdas capture this, and
    // the base TearDown clears them before the test object is destroyed.
    void SetUp() override {
        PanelWorld::SetUp();
        SaveDataPanel::IsPlayGame = [this] { return inRun; };
        // Leaves isSave alone, so the flag found in the store after a save was set by the saving
        // code, not by the capture.
        LocalData::CaptureRun = [this](LocalDataInfo& s) {
            s.spawncount = 12;
            s.killcount = kills;
            s.skillPower = {0.5, 1.5, 2.5, 3.5};
            s.SLEVEL = level;
            s.spawnboss = true;
            s.posx = 3;
            s.posz = -4;
        };
        GameHooks::LevelSceneName = [] { return std::string("Main_00"); };
        GameHooks::GetLoadScreen = [this]() -> LoadScreen* { return &load; };
        // What a run left behind that a new start must clear.
        PlayerCtrl::angryKillCount = 7;
        Config::curRevivalTimes = 0;
    }

    void StoreSlots(const std::vector<LocalDataInfo>& slots) {
        // Writes the store text directly and leaves LocalData's list in memory alone, so a slot
        // shows up just when the panel reads the store again.
        Store().SetString("LocalDataInfo", engine::json::ToJsonText(LocalDataBase{slots}));
    }
    static LocalDataInfo Saved(int32_t kills, int32_t level) {
        LocalDataInfo s;
        s.isSave = true;
        s.killcount = kills;
        s.SLEVEL = level;
        s.skillPower = {1, 2, 3, 4};
        return s;
    }
    // What the player sees of slot i: its kills and level, or "empty".
    static std::string Seen(int32_t i) {
        const std::string n = std::to_string(i);
        const bool info = Active(HudTag::SaveDataPanel, "save" + n);
        const bool empty = Active(HudTag::SaveDataPanel, "textsave" + n);
        // Exactly one of the two must be visible; this text matches no expected value, so a mix-up
        // fails the comparison.
        if (info == empty) return "both or neither shown";
        if (empty) return "empty";
        auto* panel = HudCore::Get<SaveDataPanel>(HudTag::SaveDataPanel);
        const auto& s = panel->savePlayInfos[size_t(i)];
        return s.textkill->text() + " kills, level " + s.textlevel->text();
    }
    static LocalDataBase Stored() {
        LocalDataBase b;
        auto text = Store().GetString("LocalDataInfo");
        if (text) engine::json::FromJsonText(*text, b);
        return b;
    }

    bool inRun = false;
    int32_t kills = 40, level = 4;
    FakeLoad load;
    // The start reset the hero's run and the revivals.
    bool RunWasReset() const {
        // SetUp leaves 7 kills behind, so this is false until a start clears them.
        return PlayerCtrl::angryKillCount == 0 && Config::curRevivalTimes == Config::defaultRevivalTimes;
    }
};

TEST_F(SaveDataPanelTest, NothingStoredShowsThreeEmptySlots) {
    Open(HudTag::SaveDataPanel);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Seen(i), "empty") << i;
    EXPECT_EQ(TextOf(HudTag::SaveDataPanel, "textsave0"), Text(521));
}

TEST_F(SaveDataPanelTest, StoredSlotsShowTheirKillsAndTheLevelCountedFromOne) {
    StoreSlots({LocalDataInfo{}, Saved(37, 4), Saved(0, 0)});
    Open(HudTag::SaveDataPanel);
    EXPECT_EQ(Seen(0), "empty");
    // The stored level counts from zero: 4 is drawn as 5, and 0 as 1. A saved slot with no kills
    // is still shown as filled.
    EXPECT_EQ(Seen(1), "37 kills, level 5");
    EXPECT_EQ(Seen(2), "0 kills, level 1");
    // Re-read on every show: a slot written elsewhere appears.
    StoreSlots({Saved(9, 2), LocalDataInfo{}, LocalDataInfo{}});
    Open(HudTag::SaveDataPanel);
    EXPECT_EQ(Seen(0), "9 kills, level 3");
    EXPECT_EQ(Seen(1), "empty");
}

TEST_F(SaveDataPanelTest, InARunASlotAsksFirstThenSavesTheRunAndBindsIt) {
    inRun = true;
    Open(HudTag::SaveDataPanel);
    Press(HudTag::SaveDataPanel, "btnsave1");
    ASSERT_TRUE(Shown(HudTag::NoticePanel));
    EXPECT_EQ(TextOf(HudTag::NoticePanel, "textinfo"), Text(9));
    EXPECT_TRUE(Active(HudTag::NoticePanel, "btnright"));
    EXPECT_FALSE(Store().HasKey("LocalDataInfo"));
    // The press stores nothing yet; the slot number is kept here for the answer to the question.
    EXPECT_EQ(HudCore::Get<SaveDataPanel>(HudTag::SaveDataPanel)->Clickid, 1);

    Press(HudTag::NoticePanel, "btnleft");
    EXPECT_FALSE(Shown(HudTag::NoticePanel));
    // From here the run is bound to slot 1; PlayDie takes no slot number, and further down it
    // empties this one.
    EXPECT_EQ(LocalData::loadDataIndex, 1);
    EXPECT_EQ(Seen(1), "40 kills, level 5");
    const LocalDataBase stored = Stored();
    // The whole list is written, so saving slot 1 also stores its two neighbours. The size is
    // asserted before the indexing below.
    ASSERT_EQ(stored.localDataInfos.size(), 3u);
    const LocalDataInfo& s = stored.localDataInfos[1];
    EXPECT_TRUE(s.isSave);
    EXPECT_EQ(s.spawncount, 12);
    EXPECT_EQ(s.skillPower, (std::vector<double>{0.5, 1.5, 2.5, 3.5}));
    EXPECT_TRUE(s.spawnboss);
    EXPECT_EQ(s.posz, -4);
    EXPECT_FALSE(stored.localDataInfos[0].isSave);

    // Dying later in that run leaves the slot empty.
    LocalData::PlayDie();
    Open(HudTag::SaveDataPanel);
    EXPECT_EQ(Seen(1), "empty");
}

TEST_F(SaveDataPanelTest, CancellingTheQuestionLeavesTheSlotAndTheRunAsTheyWere) {
    StoreSlots({Saved(5, 1), LocalDataInfo{}, LocalDataInfo{}});
    const std::string before = *Store().GetString("LocalDataInfo");
    inRun = true;
    Open(HudTag::SaveDataPanel);
    Press(HudTag::SaveDataPanel, "btnsave0");
    Press(HudTag::NoticePanel, "btnright");
    EXPECT_FALSE(Shown(HudTag::NoticePanel));
    // Compares the raw text, so even a rewrite of equal data in another form would fail.
    EXPECT_EQ(*Store().GetString("LocalDataInfo"), before);
    EXPECT_EQ(LocalData::loadDataIndex, -1);
    EXPECT_EQ(Seen(0), "5 kills, level 2");
}

TEST_F(SaveDataPanelTest, FromTheMenuAFilledSlotStartsARunTheWayTheStartButtonDoes) {
    StoreSlots({LocalDataInfo{}, LocalDataInfo{}, Saved(21, 6)});
    // The last run changed maps; a menu start must still load plainly.
    SceneCore::m_IsLoadLevelScene = true;
    Open(HudTag::SaveDataPanel);
    Press(HudTag::SaveDataPanel, "btnsave2");
    EXPECT_FALSE(Shown(HudTag::NoticePanel));
    EXPECT_TRUE(RunWasReset());
    // ShowAlone must be taken although m_IsLoadLevelScene was left true; going by the stale flag
    // could pick ShowOver.
    EXPECT_EQ(load.alone, 1);
    EXPECT_EQ(load.over, 0);
    EXPECT_EQ(LocalData::loadDataIndex, 2);
    ASSERT_TRUE(LocalData::readinfo);
    EXPECT_EQ(LocalData::readinfo->killcount, 21);
    EXPECT_EQ(LocalData::readinfo->skillPower, (std::vector<double>{1, 2, 3, 4}));
}

TEST_F(SaveDataPanelTest, FromTheMenuAnEmptySlotDoesNothing) {
    Open(HudTag::SaveDataPanel);
    Press(HudTag::SaveDataPanel, "btnsave0");
    EXPECT_FALSE(RunWasReset());
    EXPECT_EQ(load.alone + load.over, 0);
    EXPECT_FALSE(LocalData::readinfo);
    EXPECT_FALSE(Shown(HudTag::NoticePanel));
    EXPECT_TRUE(Shown(HudTag::SaveDataPanel));
}

TEST_F(SaveDataPanelTest, UnreadableSlotsShowEmptyAndAreKeptAsideOnceHoweverOftenShown) {
    // This JSON breaks off inside a value. Each of the three openings meets it again, yet one copy
    // in total may be made.
    Store().SetString("LocalDataInfo", "{\"localDataInfos\": [tru");
    for (int n = 0; n < 3; ++n) {
        Open(HudTag::SaveDataPanel);
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Seen(i), "empty") << i;
    }
    int copies = 0;
    // Copies carry a suffix after a fixed prefix, so they are counted by a starts-with search:
    // rfind with position 0 matches at the front or not at all.
    for (const std::string& k : Store().Keys())
        if (k.rfind("LocalDataInfo.unreadable.", 0) == 0) {
            ++copies;
            EXPECT_EQ(*Store().GetString(k), "{\"localDataInfos\": [tru");
        }
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(ProfileStorage::KeptRecords().size(), 1u);
    // Nothing is written over it until the player saves.
    EXPECT_EQ(*Store().GetString("LocalDataInfo"), "{\"localDataInfos\": [tru");
}

TEST_F(SaveDataPanelTest, CloseButtonClosesOnlyTheSlotList) {
    Open(HudTag::SetPanel);
    Open(HudTag::SaveDataPanel);
    Press(HudTag::SaveDataPanel, "btnclose");
    EXPECT_FALSE(Shown(HudTag::SaveDataPanel));
    EXPECT_TRUE(Shown(HudTag::SetPanel));
}

}  // namespace
