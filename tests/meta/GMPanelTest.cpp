/*
 * Checks the debug panel from its setting through to its effects. The first two tests follow the
 * flag from the settings file to Config and on to whether showing the menu also shows the panel.
 * The others call the panel's level jump, number parsing and click handlers directly and read the
 * results from shared static state and the fixture's user data. Since the passed-level list is
 * static, the level test clears it before each jump and at its end.
 */
#include "MetaFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "game/combat/PlayerCtrl.h"
#include "game/meta/InitPanel.h"

TEST_F(MetaTest, TheShippedSettingsKeepTheDebugPanelAway) {
    EXPECT_FALSE(Config::isShowGM) << "content/settings/debug.json ships with the panel off";
    HudCore::Register(HudTag::GMPanel, std::make_unique<GMPanel>());
    HudCore::Register(HudTag::InitPanel, std::make_unique<InitPanel>());
    u->SetAgreePrivacy(true);
    HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
    EXPECT_FALSE(Shown(HudTag::GMPanel));
}

TEST_F(MetaTest, TheDebugSettingOpensThePanelOverTheMenu) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "meta_debug_setting";
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before InstallMeta runs.
    std::ofstream(dir / "settings" / "debug.json") << R"({"gm_panel": true})";
    engine::Paths::SetContentDir(dir.string());
    InstallMeta();
    // The temporary folder holds nothing but the settings file, so the real content folder is
    // restored before any panel is built.
    engine::Paths::SetContentDir(LS_CONTENT_DIR);
    EXPECT_TRUE(Config::isShowGM);
    HudCore::Register(HudTag::GMPanel, std::make_unique<GMPanel>());
    HudCore::Register(HudTag::InitPanel, std::make_unique<InitPanel>());
    u->SetAgreePrivacy(true);
    HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
    EXPECT_TRUE(Shown(HudTag::GMPanel));
    fs::remove_all(dir);
}

TEST_F(MetaTest, DebugLevelJumpMarksRowsPassedAndPicksTheNextLevel) {
    PlayerCtrl::m_PassLevel.clear();
    // Jumping to 3 marks rows 0, 1 and 2 as passed and selects index 3, the fourth row. Map
    // numbers in the table start at 1, hence the minus one.
    GMPanel::SetLevel(3);
    ASSERT_EQ(PlayerCtrl::m_PassLevel.size(), 3u);
    EXPECT_EQ(PlayerCtrl::m_PassLevel[2], &BasicTable::list[2]);
    EXPECT_EQ(Config::levelIndex, 3);
    EXPECT_EQ(Config::mapIndex, LevelMGTable::list[3].Map - 1) << "LevelMG row 4 and its map";
    PlayerCtrl::m_PassLevel.clear();
    GMPanel::SetLevel(100000);
    EXPECT_EQ(Config::levelIndex, int32_t(LevelMGTable::list.size()) - 1) << "past the end: the last level";
    PlayerCtrl::m_PassLevel.clear();
}

TEST_F(MetaTest, DebugInputsThatAreNotNumbersCountAsZero) {
    // The whole text has to be a number: trailing letters, a leading space or a value too large
    // for the type give 0, not a partial result.
    for (const char* bad : {"", "abc", "12abc", " 5", "99999999999"}) EXPECT_EQ(GMPanel::ParseSigned(bad), 0) << bad;
    EXPECT_EQ(GMPanel::ParseSigned("-250"), -250);
    EXPECT_EQ(GMPanel::ParseUnsigned("-1"), 0u);
    GMPanel* p = Open<GMPanel>(HudTag::GMPanel);
    ASSERT_NE(p, nullptr);
    p->Find<engine::InputField>("inputCoinValue")->SetText("700");
    p->OnClickAddCoin();
    EXPECT_EQ(u->Gold(), 700u);
    p->OnClickGod();
    EXPECT_TRUE(Config::isGod);
    p->OnClickSetSignInOffset();
    EXPECT_EQ(SignInCore::testOffsetDay, 1);
}
