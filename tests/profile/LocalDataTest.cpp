/*
 * Checks how a run is kept in three save slots that share one stored JSON text. Init reads that
 * text into the static slot list, SaveData fills a slot through the CaptureRun hook and writes the
 * list back, and PlayDie empties the slot the run is bound to. Several tests call Init again after
 * a change, so that they see what was stored and not just what is in memory.
 */
#include "engine/json/JsonMapper.h"
#include "tests/profile/ProfileFixture.h"

namespace {

class LocalDataTest : public ProfileTest {
protected:
    void SetUp() override {
        // Has to come first: the base set-up clears CaptureRun and would wipe the hook installed
        // below.
        ProfileTest::SetUp();
        // Reads run at the moment of the call, so a test can alter run between two saves and see
        // the new values stored.
        LocalData::CaptureRun = [this](LocalDataInfo& s) {
            s.spawncount = run.spawncount;
            s.killcount = run.killcount;
            s.skillPower = run.skillPower;
            s.SLEVEL = run.SLEVEL;
            s.spawnboss = run.spawnboss;
            s.posx = run.posx;
            s.posz = run.posz;
            s.level = 99;  // members nothing writes stay 0 whatever the run says
        };
        run.spawncount = 8;
        run.killcount = 41;
        run.skillPower = {1.5, 0, 3};
        run.SLEVEL = 4;
        run.posx = -3;
        run.posz = 12;
    }
    LocalDataInfo run;
};

// Loading creates the empty slots in memory without writing them, so the key is still absent
// afterwards. An index outside 0 to 2 gives null.
TEST_F(LocalDataTest, NothingStoredGivesThreeEmptySlots) {
    LocalData::Init();
    ASSERT_EQ(LocalData::localDataInfos.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(LocalData::GetLocalDataInfo(i)->isSave);
    EXPECT_EQ(LocalData::GetLocalDataInfo(3), nullptr);
    EXPECT_EQ(LocalData::GetLocalDataInfo(-1), nullptr);
    EXPECT_FALSE(store().HasKey("LocalDataInfo"));
}

TEST_F(LocalDataTest, SavingWritesAllSlotsInTheStoredForm) {
    LocalData::Init();
    ASSERT_TRUE(LocalData::SaveData(1, true));
    const std::string empty =
        R"({"isSave":false,"level":0,"rexp":0,"moveexp":0,"hpexp":0,"spawncount":0,"killcount":0,)"
        R"("skillPower":[],"Rolehp":0,"SLEVEL":0,"spawnboss":false,"posx":0,"posz":0,"spawnindex":0,)"
        R"("atkexp":[],"fspeedexp":[],"changeexp":[],"ammoexp":[],"rangeexp":[]})";
    // Compared as exact text, so member order and number form count: skillPower holds fractions
    // and writes 3 as 3.0, while posx is written as -3. The level stays 0 although the hook set
    // 99.
    const std::string saved =
        R"({"isSave":true,"level":0,"rexp":0,"moveexp":0,"hpexp":0,"spawncount":8,"killcount":41,)"
        R"("skillPower":[1.5,0.0,3.0],"Rolehp":0,"SLEVEL":4,"spawnboss":false,"posx":-3,"posz":12,)"
        R"("spawnindex":0,"atkexp":[],"fspeedexp":[],"changeexp":[],"ammoexp":[],"rangeexp":[]})";
    EXPECT_EQ(stored("LocalDataInfo"), "{\"localDataInfos\":[" + empty + "," + saved + "," + empty + "]}");
    // Index 3 is past the last slot, and the save is refused.
    EXPECT_FALSE(LocalData::SaveData(3, true));
}

TEST_F(LocalDataTest, DyingInTheBoundRunEmptiesOnlyThatSlot) {
    LocalData::Init();
    LocalData::SaveData(2, true);
    // Saved into slot 1 from the pause menu: the run is bound to it.
    LocalData::loadDataIndex = 1;
    LocalData::SaveData(1, true);
    run.killcount = 60;
    LocalData::PlayDie();
    LocalData::Init();
    EXPECT_FALSE(LocalData::GetLocalDataInfo(1)->isSave);
    // Death captures the run once more before clearing isSave: the slot holds the 60 kills set
    // after the save, not 41, yet counts as empty.
    EXPECT_EQ(LocalData::GetLocalDataInfo(1)->killcount, 60);
    EXPECT_TRUE(LocalData::GetLocalDataInfo(2)->isSave);

    // Started from slot 2: the level set-up unbinds, so death leaves it.
    LocalData::loadDataIndex = -1;
    LocalData::PlayDie();
    LocalData::Init();
    EXPECT_TRUE(LocalData::GetLocalDataInfo(2)->isSave);
    // The saved level, 4, is untouched by the second death.
    EXPECT_EQ(LocalData::GetLocalDataInfo(2)->SLEVEL + 1, 5);
}

// A shorter list is filled up with empty slots, and a slot added that way can be saved to like the
// others.
TEST_F(LocalDataTest, StoredSlotListsOfOtherLengthsBecomeThree) {
    store().SetString("LocalDataInfo", R"({"localDataInfos":[{"isSave":true,"killcount":7}]})");
    LocalData::Init();
    ASSERT_EQ(LocalData::localDataInfos.size(), 3u);
    EXPECT_TRUE(LocalData::GetLocalDataInfo(0)->isSave);
    EXPECT_EQ(LocalData::GetLocalDataInfo(0)->killcount, 7);
    EXPECT_FALSE(LocalData::GetLocalDataInfo(2)->isSave);
    EXPECT_TRUE(LocalData::SaveData(2, true));
}

// Slots past the third and members this game does not know (a newer game's)
// used to vanish at the first save.
TEST_F(LocalDataTest, SlotsPastTheThirdAndUnknownMembersSurviveASave) {
    store().SetString("LocalDataInfo",
                      R"({"localDataInfos":[{"isSave":true},{},{},{"isSave":true,"killcount":5,"cloud":"x"}],"sync":3})");
    LocalData::Init();
    // The fourth slot is not offered to the game, but the save below must still write it back.
    ASSERT_EQ(LocalData::localDataInfos.size(), 3u);
    ASSERT_TRUE(LocalData::SaveData(1, true));
    auto written = engine::json::ParseTree(stored("LocalDataInfo"));
    ASSERT_TRUE(written);
    ASSERT_EQ((*written)["localDataInfos"].size(), 4u);
    EXPECT_EQ((*written)["localDataInfos"][3], engine::json::Tree::parse(R"({"isSave":true,"killcount":5,"cloud":"x"})"));
    EXPECT_EQ((*written)["sync"], 3);
    // Shows that the same write also carried the new run, so the kept members do not come from a
    // save that did nothing.
    EXPECT_EQ((*written)["localDataInfos"][1]["killcount"], 41);
}

TEST_F(LocalDataTest, UnreadableSlotsAreKeptAsideAndShowEmpty) {
    store().SetString("LocalDataInfo", "{\"localDataInfos\":[{\"isSave\":tru");
    LocalData::Init();
    ASSERT_EQ(LocalData::localDataInfos.size(), 3u);
    EXPECT_FALSE(LocalData::GetLocalDataInfo(0)->isSave);
    // The key's suffix is the time from the fixture's fixed clock, and the text is kept exactly as
    // it was, cut off in the middle of a value.
    EXPECT_EQ(stored("LocalDataInfo.unreadable.20240305-120000"), "{\"localDataInfos\":[{\"isSave\":tru");
    EXPECT_EQ(ProfileStorage::Notices().size(), 1u);
    EXPECT_TRUE(LocalData::SaveData(0, true));
    // The next save replaces the broken text under the main key with one that parses.
    EXPECT_TRUE(engine::json::ToObject<LocalDataBase>(stored("LocalDataInfo")).has_value());
}

}  // namespace
