#include "SettingsFixture.h"
#include "game/combat/CombatHooks.h"
#include "game/meta/SettingsInstall.h"

using namespace settings_test;

namespace {

using SavedDataNotice = PanelWorld;

TEST_F(SavedDataNotice, NamesEachRecordAndWhereItWasKeptInBothLanguages) {
    struct Case {
        int32_t lange;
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
    EXPECT_FALSE(NoticeCoreSaves::ShowNew());
    EXPECT_FALSE(Shown(HudTag::NoticePanel));
}

TEST_F(SavedDataNotice, BootToldAboutUnreadableSlotsOnceTheMenuIsUp) {
    int menus = 0;
    GameHooks::HudViewInitHud = [&] { ++menus; };
    InstallSettings();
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

TEST_F(SavedDataNotice, BootWithReadableDataTellsNothing) {
    InstallSettings();
    Store().SetString("LocalDataInfo", R"({"localDataInfos": []})");
    GameHooks::HudViewInitHud();
    EXPECT_FALSE(Shown(HudTag::NoticePanel));
}

TEST_F(SavedDataNotice, ASlotsSkillPowersStartItsRunButNotEveryLaterMap) {
    std::vector<bool> sawSlot;
    CombatHooks::SkillReadLocalInfo = [&] { sawSlot.push_back(LocalData::readinfo != nullptr); };
    InstallSettings();
    LocalData::readinfo = std::make_shared<const LocalDataInfo>();
    CombatHooks::SkillReadLocalInfo();
    CombatHooks::SkillReadLocalInfo();
    EXPECT_EQ(sawSlot, (std::vector<bool>{true, false}));
    CombatHooks::SkillReadLocalInfo = nullptr;
}

}  // namespace
