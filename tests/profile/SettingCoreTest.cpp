/*
 * Checks that settings are applied through hooks and stored on request. The fixture replaces
 * screen, text and audio with recorders; the tests change values through SettingCore and then read
 * the recorders, the static fields or the stored text. A restart is imitated by resetting the
 * static fields and calling Init again.
 */
#include "tests/profile/ProfileFixture.h"

namespace {

class SettingCoreTest : public ProfileTest {
protected:
    void SetUp() override {
        // The base set-up empties the hooks, so the recorders can only be installed after it.
        ProfileTest::SetUp();
        SettingCore::hooks.GetScreenSize = [](int32_t& w, int32_t& h) {
            w = 1920;
            h = 1080;
        };
        SettingCore::hooks.SetResolution = [this](int32_t w, int32_t h, bool full) {
            resolution = {w, h};
            fullscreen = full;
        };
        SettingCore::hooks.RefreshTexts = [this] { ++textRefreshes; };
        SettingCore::hooks.RefreshAudio = [this] { ++audioRefreshes; };
    }
    // Zero by zero means that no resolution was ever set.
    std::pair<int32_t, int32_t> resolution{0, 0};
    bool fullscreen = false;
    int textRefreshes = 0, audioRefreshes = 0;
};

TEST_F(SettingCoreTest, FirstStartKeepsNativeResolutionFullVolumeAndChinese) {
    SettingCore::Init();
    EXPECT_EQ(resolution, (std::pair<int32_t, int32_t>{0, 0}));  // never set
    EXPECT_EQ(SettingCore::m_SoundValue, 1.0);
    EXPECT_EQ(SettingCore::m_MusicValue, 1.0);
    EXPECT_EQ(SettingCore::langetype, 0);
    EXPECT_EQ(SettingCore::screenlevel, 0);
    EXPECT_EQ(SettingCore::Screenwidth, 1920);
    // Starting with defaults stores nothing.
    EXPECT_FALSE(store().HasKey("settingdata"));
}

// Levels 0 to 3 give 1, 0.8, 0.6 and 0.4 of the screen size recorded by Init. Scaling starts from
// that size and not from the current one: level 3 right after level 2 gives 1920 * 0.4 = 768, not
// 0.4 of 1152.
TEST_F(SettingCoreTest, RenderLevelScalesTheRecordedScreenSize) {
    SettingCore::Init();
    SettingCore::SetRenderLevel(2);
    EXPECT_EQ(resolution, (std::pair<int32_t, int32_t>{1152, 648}));
    EXPECT_TRUE(fullscreen);
    SettingCore::SetRenderLevel(3);
    EXPECT_EQ(resolution, (std::pair<int32_t, int32_t>{768, 432}));
    SettingCore::SetRenderLevel(0);
    EXPECT_EQ(resolution, (std::pair<int32_t, int32_t>{1920, 1080}));
    // An unknown level is ignored and the current one stays.
    SettingCore::SetRenderLevel(7);
    EXPECT_EQ(SettingCore::screenlevel, 0);
}

TEST_F(SettingCoreTest, StoredOnlyWhenSavedAndAppliedAtTheNextStart) {
    SettingCore::Init();
    SettingCore::ChangeMusic(0.5);
    SettingCore::SetLange(1);
    SettingCore::SetRenderLevel(1);
    EXPECT_EQ(textRefreshes, 1);
    EXPECT_EQ(audioRefreshes, 1);
    ASSERT_TRUE(SettingCore::Save());
    EXPECT_EQ(stored("settingdata"), R"({"sound":1.0,"music":0.5,"langetype":1,"screenlevel":1})");

    // Changes memory but not the store, so the next start brings back language 1.
    SettingCore::SetLange(0);  // left without closing the panel
    SettingCore::ResetToDefaults();
    // Cleared so that the size checked below can only come from the second Init.
    resolution = {0, 0};
    SettingCore::Init();
    EXPECT_EQ(SettingCore::langetype, 1);
    EXPECT_EQ(SettingCore::m_MusicValue, 0.5);
    EXPECT_EQ(resolution, (std::pair<int32_t, int32_t>{1536, 864}));
}

// Volumes are clamped to the range 0 to 1, so 3 becomes 1 and -1 becomes 0. Language and render
// level fall back to 0 instead of the nearest valid value.
TEST_F(SettingCoreTest, StoredValuesOutOfRangeAreRepaired) {
    store().SetString("settingdata", R"({"sound":3,"music":-1,"langetype":5,"screenlevel":9})");
    SettingCore::Init();
    EXPECT_EQ(SettingCore::m_SoundValue, 1.0);
    EXPECT_EQ(SettingCore::m_MusicValue, 0.0);
    EXPECT_EQ(SettingCore::langetype, 0);
    EXPECT_EQ(SettingCore::screenlevel, 0);
}

TEST_F(SettingCoreTest, UnreadableSettingsAreKeptAsideAndDefaultsUsed) {
    store().SetString("settingdata", "{\"sound\":0.2,");
    SettingCore::Init();
    // The 0.2 before the break is not salvaged: a text that does not parse as a whole is given up
    // entirely.
    EXPECT_EQ(SettingCore::m_SoundValue, 1.0);
    EXPECT_EQ(stored("settingdata.unreadable.20240305-120000"), "{\"sound\":0.2,");
    EXPECT_EQ(ProfileStorage::Notices().size(), 1u);
    EXPECT_TRUE(SettingCore::Save());
}

}  // namespace
