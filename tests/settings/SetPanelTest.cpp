/*
 * Works the settings panel through its sliders and buttons and checks the places a change lands:
 * SettingCore's values, the screen and audio hooks, and the store record settingdata. Changes
 * apply at once, but the record is written when the panel is closed or left through the privacy
 * button. SettingCore::Init reads it back and takes the screen size from which render levels are
 * scaled. Policy pages go to a captured launcher instead of a browser.
 */
#include <vector>

#include "SettingsFixture.h"
#include "engine/platform/App.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/text/LanguageText.h"

using namespace settings_test;

namespace {

// Capture is a plain function without state, so the addresses it receives are kept here; SetUp
// empties the list for each test.
std::vector<std::string> g_opened;
bool Capture(const std::vector<std::string>& argv) {
    g_opened.push_back(argv.back());
    return true;
}

class SetPanelTest : public PanelWorld {
protected:
    // The base SetUp resets SettingCore::hooks, so these are installed after it.
    void SetUp() override {
        PanelWorld::SetUp();
        SettingCore::hooks.GetScreenSize = [](int32_t& w, int32_t& h) {
            w = engine::Screen::Width();
            h = engine::Screen::Height();
        };
        // Applies the size as well as recording it, so GetScreenSize then reports the lowered
        // size, as a real screen would. Without that, scaling from the wrong size would go
        // unnoticed.
        SettingCore::hooks.SetResolution = [this](int32_t w, int32_t h, bool) {
            resolutions.push_back({w, h});
            engine::Screen::SetSize(w, h);
        };
        SettingCore::hooks.RefreshAudio = [this] { ++audioRefreshes; };
        g_opened.clear();
        engine::App::SetLauncher(&Capture);
    }
    void TearDown() override {
        // The base TearDown does not touch the launcher, so it is taken out here.
        engine::App::SetLauncher(nullptr);
        PanelWorld::TearDown();
    }
    static engine::Slider* SliderOf(const char* name) { return Element<engine::Slider>(HudTag::SetPanel, name); }
    static bool Pressable(const std::string& name) {
        auto* b = Element<engine::Button>(HudTag::SetPanel, name);
        return b && b->interactable();
    }
    static float Fill() {
        auto* img = Element<engine::Image>(HudTag::SetPanel, "screenvalue");
        // -1 lies outside the 0 to 1 expected of a fill, so a missing image cannot match.
        return img ? img->fillAmount : -1;
    }

    struct Size {
        int32_t w, h;
        bool operator==(const Size&) const = default;
    };
    std::vector<Size> resolutions;
    int audioRefreshes = 0;
};

TEST_F(SetPanelTest, ShowingDrawsTheCurrentSettingsWithoutChangingThem) {
    struct Case {
        int32_t level;
        float fill;
        int32_t lange;
    };
    // The four render levels step the bar from full to empty while the language alternates; the
    // panel is shown anew on each pass without being closed in between.
    for (const Case c : {Case{0, 1.0f, 0}, Case{1, 0.66f, 1}, Case{2, 0.33f, 0}, Case{3, 0.0f, 1}}) {
        SCOPED_TRACE("render level " + std::to_string(c.level));
        SettingCore::m_SoundValue = 0.3;
        SettingCore::m_MusicValue = 0.7;
        SettingCore::screenlevel = c.level;
        SettingCore::langetype = c.lange;
        Open(HudTag::SetPanel);
        EXPECT_FLOAT_EQ(SliderOf("soundslider")->value(), 0.3f);
        EXPECT_FLOAT_EQ(SliderOf("musicslider")->value(), 0.7f);
        // The button of the level in use cannot be pressed, the other three can.
        for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Pressable("screenlevel" + std::to_string(i)), i != c.level) << i;
        EXPECT_FLOAT_EQ(Fill(), c.fill);
        EXPECT_EQ(Pressable("btnlange0"), c.lange != 0);
        EXPECT_EQ(Pressable("btnlange1"), c.lange != 1);
        EXPECT_EQ(TextOf(HudTag::SetPanel, "text_privacy"), Text(19));
        // Drawing the sliders is not a change of volume.
        EXPECT_DOUBLE_EQ(SettingCore::m_SoundValue, 0.3);
        EXPECT_EQ(audioRefreshes, 0);
    }
}

TEST_F(SetPanelTest, SlidersChangeTheVolumesAtOnceButStoreNothing) {
    Open(HudTag::SetPanel);
    SliderOf("soundslider")->SetValue(0.25f);
    EXPECT_DOUBLE_EQ(SettingCore::m_SoundValue, 0.25);
    EXPECT_EQ(audioRefreshes, 1);
    SliderOf("musicslider")->SetValue(0.0f);
    EXPECT_DOUBLE_EQ(SettingCore::m_MusicValue, 0.0);
    EXPECT_DOUBLE_EQ(SettingCore::m_SoundValue, 0.25);
    EXPECT_EQ(audioRefreshes, 2);
    // A slider cannot hand the volume code anything outside 0..1.
    SliderOf("soundslider")->SetValue(7.0f);
    EXPECT_DOUBLE_EQ(SettingCore::m_SoundValue, 1.0);
    EXPECT_FALSE(Store().HasKey("settingdata"));
}

TEST_F(SetPanelTest, RenderButtonsScaleTheResolutionFromTheSizeAtLoad) {
    SettingCore::Init();
    Open(HudTag::SetPanel);
    Press(HudTag::SetPanel, "screenlevel2");
    ASSERT_EQ(resolutions.size(), 1u);
    // Level 2 is 60 percent of 1920x1080, which gives 1152x648.
    EXPECT_EQ(resolutions.back(), (Size{1152, 648}));
    EXPECT_EQ(SettingCore::screenlevel, 2);
    EXPECT_FALSE(Pressable("screenlevel2"));
    EXPECT_TRUE(Pressable("screenlevel0"));
    EXPECT_FLOAT_EQ(Fill(), 0.33f);
    // From the size at load, not from the already lowered one.
    Press(HudTag::SetPanel, "screenlevel3");
    // 40 percent of 1920x1080 is 768x432; taken from 1152x648 it would be about 461x259.
    EXPECT_EQ(resolutions.back(), (Size{768, 432}));
    Press(HudTag::SetPanel, "screenlevel0");
    EXPECT_EQ(resolutions.back(), (Size{1920, 1080}));
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_FALSE(Pressable("screenlevel0"));
}

TEST_F(SetPanelTest, LanguageButtonRedrawsEveryBoundTextAtOnce) {
    // A label of another screen (the main menu's start caption).
    engine::SceneObject* menu = engine::SceneObject::Create("menuLabel", GameEnter::gamebase);
    auto* label = menu->AddComponent<engine::Text>();
    LanguageText::Create(label, 500);
    ASSERT_EQ(label->text(), "开始游戏");
    Open(HudTag::SetPanel);
    // Read before the switch, so the check below also proves that the title changed.
    const std::string title = TextOf(HudTag::SetPanel, "title");
    Press(HudTag::SetPanel, "btnlange1");
    EXPECT_EQ(SettingCore::langetype, 1);
    EXPECT_EQ(label->text(), "Start");
    EXPECT_EQ(TextOf(HudTag::SetPanel, "title"), "Settings");
    EXPECT_NE(TextOf(HudTag::SetPanel, "title"), title);
    EXPECT_EQ(TextOf(HudTag::SetPanel, "text_privacy"), "Privacy Policy");
    EXPECT_FALSE(Pressable("btnlange1"));
    EXPECT_TRUE(Pressable("btnlange0"));
    Press(HudTag::SetPanel, "btnlange0");
    EXPECT_EQ(label->text(), "开始游戏");
}

TEST_F(SetPanelTest, OnlyClosingStoresTheSettingsAndTheNextStartReadsThem) {
    SettingCore::Init();
    Open(HudTag::SetPanel);
    SliderOf("musicslider")->SetValue(0.4f);
    Press(HudTag::SetPanel, "btnlange1");
    Press(HudTag::SetPanel, "screenlevel1");
    // Left without closing: the next start is the old one.
    EXPECT_FALSE(Store().HasKey("settingdata"));
    Press(HudTag::SetPanel, "btnclose");
    EXPECT_FALSE(Shown(HudTag::SetPanel));
    EXPECT_TRUE(Store().HasKey("settingdata"));
    SettingCore::ResetToDefaults();
    // The full size is restored because Init measures the screen: 80 percent of 1920 gives the
    // 1536 expected below, while starting from 1536 would give about 1229.
    engine::Screen::SetSize(1920, 1080);
    SettingCore::Init();
    // The slider handed over the float 0.4f, which differs from the double 0.4.
    EXPECT_DOUBLE_EQ(SettingCore::m_MusicValue, 0.4f);
    EXPECT_EQ(SettingCore::langetype, 1);
    EXPECT_EQ(SettingCore::screenlevel, 1);
    EXPECT_EQ(resolutions.back(), (Size{1536, 864}));
}

TEST_F(SetPanelTest, PrivacyStoresClosesAndOpensThePolicyPageWhenNoPrivacyMenuIsBuilt) {
    Open(HudTag::SetPanel);
    Press(HudTag::SetPanel, "btnlange1");
    Press(HudTag::SetPanel, "btn_privacy");
    EXPECT_FALSE(Shown(HudTag::SetPanel));
    EXPECT_TRUE(Store().HasKey("settingdata"));
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], SetPanel::PrivacyUrl());
    EXPECT_TRUE(engine::App::IsWebUrl(g_opened[0]));
}

TEST_F(SetPanelTest, PrivacyOpensTheInGamePrivacyMenuWhenThereIsOne) {
    // Gives the privacy panel a template and, below, a registered HudBase; with both present the
    // button shows it and the launcher stays unused.
    std::ofstream(m_dir / "prefab/PrivacyPanel.json")
        << R"({"name": "PrivacyPanel", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]})";
    HudCore::Register(HudTag::PrivacyPanel, std::make_unique<HudBase>());
    Open(HudTag::SetPanel);
    Press(HudTag::SetPanel, "btn_privacy");
    EXPECT_TRUE(Shown(HudTag::PrivacyPanel));
    EXPECT_FALSE(Shown(HudTag::SetPanel));
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(SetPanelTest, AMissingOrUnsafePolicyAddressOpensNothing) {
    // No address, a file address and a text that is not JSON: each must open nothing, yet the
    // panel still closes.
    for (const char* links : {R"({})", R"({"privacy_policy": "file:///etc/passwd"})", R"(not json)"}) {
        SCOPED_TRACE(links);
        g_opened.clear();
        std::ofstream(m_dir / "settings/links.json") << links;
        Open(HudTag::SetPanel);
        Press(HudTag::SetPanel, "btn_privacy");
        EXPECT_TRUE(g_opened.empty());
        EXPECT_FALSE(Shown(HudTag::SetPanel));
    }
}

}  // namespace
