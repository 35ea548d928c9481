/*
 * Checks what the player is told when saved data cannot be read, opened or written, and that it is
 * told once. Two table tests call the Compose functions directly and search the text for expected
 * parts in both languages. Others put bad text or a bad file in the store, let SettingCore::Init,
 * the menu hook or the opening of the store run into it, and then look at the notice panel. The
 * last test leaves notices aside and follows LocalData::readinfo through the wrapped skill hook.
 */
#include "SettingsFixture.h"
#include "game/combat/CombatHooks.h"
#include "game/meta/SettingsInstall.h"

using namespace settings_test;

namespace {

using SavedDataNotice = PanelWorld;

TEST_F(SavedDataNotice, NamesEachRecordAndWhereItWasKeptInBothLanguages) {
    struct Case {
        int32_t lange;
        // Filled by position, with the record's key first and the key of its copy second. An empty
        // copy key, as with LocalDataInfo here, must give a text saying that the game will not
        // write over the record, since there is no copy to name.
        ProfileStorage::KeptRecord kept;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {0, {"userdata", "userdata.unreadable.20240305-120000", true}, {"游戏进度", "userdata.unreadable.20240305-120000"}},
        {1, {"userdata", "userdata.unreadable.20240305-120000", true},
         {"game progress", "could not be read", "userdata.unreadable.20240305-120000"}},
        {1, {"settingdata", "settingdata.unreadable.x", false}, {"Part of your settings", "settingdata.unreadable.x"}},
        {0, {"LocalDataInfo", "", true}, {"存档位", "不会覆盖"}},
        {1, {"LocalDataInfo", "", true}, {"save slots", "will not write over it"}},
    };
    for (const Case& c : cases) {
        SettingCore::langetype = c.lange;
        const std::string text = NoticeCoreSaves::Compose({c.kept}, "/data/store.db");
        SCOPED_TRACE(text);
        for (const std::string& part : c.says) EXPECT_NE(text.find(part), std::string::npos) << part;
        EXPECT_NE(text.find("/data/store.db"), std::string::npos);
        EXPECT_EQ(text.find('{'), std::string::npos) << "a placeholder was left unfilled";
    }
    EXPECT_EQ(NoticeCoreSaves::Compose({}, "/data/store.db"), "");
}

TEST_F(SavedDataNotice, RecordsKeptAsideAreToldOnceOnly) {
    Store().SetString("settingdata", "sound=loud");
    SettingCore::Init();
    ASSERT_EQ(ProfileStorage::KeptRecords().size(), 1u);
    const std::string backup = ProfileStorage::KeptRecords()[0].backupKey;
    EXPECT_EQ(*Store().GetString(backup), "sound=loud");

    EXPECT_TRUE(NoticeCoreSaves::ShowNew());
    ASSERT_TRUE(Shown(HudTag::NoticePanel));
    EXPECT_NE(TextOf(HudTag::NoticePanel, "textinfo").find(backup), std::string::npos);
    Press(HudTag::NoticePanel, "btnleft");
    // The record was told by the first call, so the second returns false and opens no panel.
    EXPECT_FALSE(NoticeCoreSaves::ShowNew());
    EXPECT_FALSE(Shown(HudTag::NoticePanel));
}

TEST_F(SavedDataNotice, BootToldAboutUnreadableSlotsOnceTheMenuIsUp) {
    int menus = 0;
    // Set before InstallSettings, which must keep the earlier hook and call it too: menus reaching
    // 1 shows that it did.
    GameHooks::HudViewInitHud = [&] { ++menus; };
    InstallSettings();
    // Written after the install but before the hook runs, so the slots must be read when the menu
    // comes up.
    Store().SetString("LocalDataInfo", "[[[");
    GameHooks::HudViewInitHud();
    EXPECT_EQ(menus, 1);
    ASSERT_TRUE(Shown(HudTag::NoticePanel));
    EXPECT_NE(NoticeCore::showinfo.find(Text(445)), std::string::npos);
    // Opening the slot list later neither copies nor tells it again.
    Press(HudTag::NoticePanel, "btnleft");
    Open(HudTag::SaveDataPanel);
    EXPECT_FALSE(Shown(HudTag::NoticePanel));
    EXPECT_EQ(ProfileStorage::KeptRecords().size(), 1u);
}

TEST_F(SavedDataNotice, SaveFileFaultsAreToldInBothLanguages) {
    struct Case {
        int32_t lange;
        // By position: file moved aside, where to, open failed, write failed. Each case raises one
        // of the three flags; the moved path matters just for the first.
        NoticeCoreSaves::StoreFaults faults;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {1, {true, "/data/store.db.broken-1", false, false}, {"could not be read", "/data/store.db.broken-1", "new one"}},
        {0, {true, "/data/store.db.broken-1", false, false}, {"无法读取", "/data/store.db.broken-1"}},
        {1, {false, "", true, false}, {"could not be opened", "/data/store.db", "will not be kept"}},
        {0, {false, "", true, false}, {"无法打开", "不会保留"}},
        {1, {false, "", false, true}, {"could not be written", "/data/store.db", "read-only"}},
        {0, {false, "", false, true}, {"未能写入", "只读"}},
    };
    for (const Case& c : cases) {
        SettingCore::langetype = c.lange;
        const std::string text = NoticeCoreSaves::ComposeStoreFaults(c.faults, "/data/store.db");
        SCOPED_TRACE(text);
        for (const std::string& part : c.says) EXPECT_NE(text.find(part), std::string::npos) << part;
        EXPECT_EQ(text.find('{'), std::string::npos) << "a placeholder was left unfilled";
    }
    EXPECT_EQ(NoticeCoreSaves::ComposeStoreFaults(NoticeCoreSaves::StoreFaults{}, "/data/store.db"), "");
}

// A save file that was not a database used to be moved aside without a word.
TEST_F(SavedDataNotice, SaveFileMovedAsideIsToldOnce) {
    const std::string path = (m_dir / "store.db").string();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the store opens the file.
    std::ofstream(path, std::ios::binary) << "this is not a database, just some bytes of text";
    // Replaces the fixture's in-memory store, so Store() below means the one opened on this path.
    ASSERT_TRUE(engine::KeyValueStore::OpenInstance(path));
    const std::string movedTo = Store().openReport().movedTo;
    ASSERT_FALSE(movedTo.empty());
    SettingCore::langetype = 1;
    EXPECT_TRUE(NoticeCoreSaves::ShowNew());
    EXPECT_NE(TextOf(HudTag::NoticePanel, "textinfo").find(movedTo), std::string::npos);
    Press(HudTag::NoticePanel, "btnleft");
    EXPECT_FALSE(NoticeCoreSaves::ShowNew());
}

TEST_F(SavedDataNotice, BootWithReadableDataTellsNothing) {
    InstallSettings();
    Store().SetString("LocalDataInfo", R"({"localDataInfos": []})");
    GameHooks::HudViewInitHud();
    EXPECT_FALSE(Shown(HudTag::NoticePanel));
}

TEST_F(SavedDataNotice, ASlotsSkillPowersStartItsRunButNotEveryLaterMap) {
    std::vector<bool> sawSlot;
    // Notes whether a slot is loaded while the hook runs. Two calls must give true, then false:
    // the wrapper installed below drops readinfo after the first, so the next map does not start
    // from the slot's values again.
    CombatHooks::SkillReadLocalInfo = [&] { sawSlot.push_back(LocalData::readinfo != nullptr); };
    InstallSettings();
    LocalData::readinfo = std::make_shared<const LocalDataInfo>();
    CombatHooks::SkillReadLocalInfo();
    CombatHooks::SkillReadLocalInfo();
    EXPECT_EQ(sawSlot, (std::vector<bool>{true, false}));
    // The hook refers to the local sawSlot and the fixture does not reset CombatHooks, so it is
    // cleared before sawSlot goes away.
    CombatHooks::SkillReadLocalInfo = nullptr;
}

}  // namespace
