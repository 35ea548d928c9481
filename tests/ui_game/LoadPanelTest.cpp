/*
 * Plays scene loads through the loading screen and checks its timing, its titles and how well its
 * doors cover the game. SceneCore::m_IsLoadLevelScene, set before LoadScene, chooses between the
 * plain bar and the closing doors. Engine frames then drive SceneCore::Update, while hooks note
 * the game time of the level's set-up and of the spawner's reset. The last test reads only the
 * shipped prefabs and compares their canvas orders.
 */
#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "PanelFixture.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/text/LanguageText.h"
#include "game/text/TextInstall.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudTag.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/UiInstall.h"
#include "game/ui/UiStyle.h"

using namespace panels_test;

namespace {

class Loading : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        std::filesystem::create_directories(m_dir / "ui");
        CopyShipped("prefab/LoadPanel.json");
        CopyShipped("ui/skin.json");
        for (const char* s : {"Main_00", "Main_01"})
            Write(std::string("scenes/") + s + ".json", std::string(R"({"name": ")") + s + R"(", "objects": []})");
        WritePanel("InitPanel");
        InstallText();
        InstallUi();
        std::vector<Language> rows;
        // These five rows are the titles the panel may pick. Each text contains its id, so a wrong
        // line cannot pass for the right one.
        for (int id = 365; id <= 369; ++id) rows.push_back({id, "标题" + std::to_string(id), "Title " + std::to_string(id)});
        rows.push_back({407, "加载中", "Loading"});
        rows.push_back({227, "logo_zh", "logo_en"});
        ASSERT_TRUE(LanguageTable::SetRows(rows));
        HudCore::Register(HudTag::InitPanel, std::make_unique<HudBase>());
        HudCore::Register(HudTag::LoadPanel, std::make_unique<LoadPanel>());
        GameHooks::IsLevelScene = [](const std::string& n) { return n == "Main_00" || n == "Main_01"; };
        // The hooks capture `this` and so may run only while the fixture is alive. They store
        // times rather than flags so that tests can check when each call came.
        GameHooks::LevelSceneInitScene = [this] { initAt.push_back(engine::Time::time); };
        GameHooks::EnemyManagerLevelReset = [this](bool, bool) { resetAt.push_back(engine::Time::time); };
        // MonoBase follows the load every frame; here the loop does.
        engine::Engine::AddSystem(engine::Stage::Tweens, [] { SceneCore::Update(); });
        // InitPanel is already open when a load starts, which lets tests see whether the loading
        // screen closes it or covers it.
        HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
    }
    LoadPanel* panel() { return HudCore::Get<LoadPanel>(HudTag::LoadPanel); }
    // An element under a hidden parent counts as hidden, and so does one that is not found.
    bool Active(const char* element) {
        engine::SceneObject* o = panel()->Find(element);
        return o && o->activeInHierarchy();
    }
    // Runs at most 600 frames, ten seconds of game time, and returns the time reached. It returns
    // after a load that never ends as well, so callers check the scene name afterwards.
    double RunUntilLoaded() {
        for (int i = 0; i < 600 && SceneCore::isload; ++i) engine::Engine::Frame(1.0f / 60);
        return engine::Time::time;
    }
    std::vector<double> initAt, resetAt;
};

TEST_F(Loading, AMenuLoadShowsThePlainBarAloneAndEndsWithCloseLoad) {
    SceneCore::m_IsLoadLevelScene = false;
    // With the flag off the panel opens with Open, which closes InitPanel, and shows the bar at
    // zero.
    SceneCore::LoadScene("Main_00");
    EXPECT_TRUE(panel()->isShow);
    EXPECT_FALSE(HudCore::Get(HudTag::InitPanel)->isShow) << "the plain screen opens alone";
    EXPECT_TRUE(Active("Image_bg"));
    EXPECT_FALSE(Active("LoadBg"));
    EXPECT_FLOAT_EQ(panel()->loadvalue->fillAmount, 0);

    const double done = RunUntilLoaded();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main_00");
    ASSERT_EQ(initAt.size(), 1u);
    ASSERT_EQ(resetAt.size(), 1u);
    // Both hooks must run in the very frame that ends the load, so the times are equal without any
    // tolerance for frames.
    EXPECT_DOUBLE_EQ(initAt[0], done);
    EXPECT_DOUBLE_EQ(resetAt[0], done) << "set-up and the spawner's reset follow at once";
    EXPECT_FALSE(panel()->isShow);
}

TEST_F(Loading, ALoadAfterAPassedLevelClosesTheDoorsAndOpensThem1p5sAfterTheLoad) {
    SceneCore::m_IsLoadLevelScene = true;
    SceneCore::LoadScene("Main_01");
    EXPECT_TRUE(panel()->isShow);
    EXPECT_TRUE(HudCore::Get(HudTag::InitPanel)->isShow) << "the doors close over what is shown";
    EXPECT_FALSE(Active("Image_bg"));
    EXPECT_TRUE(Active("LoadBg"));
    engine::SceneObject* left = panel()->Find("leftbg2");
    engine::SceneObject* right = panel()->Find("rightbg2");
    EXPECT_FLOAT_EQ(left->transform().localPosition().x, LoadPanel::kDoorOpen);

    Run(0.5f);
    // After half a second the doors are still closing, and the new scene must wait, or the player
    // would see the switch.
    EXPECT_NE(engine::SceneManager::ActiveSceneName(), "Main_01") << "no activation before the doors meet";
    const double loaded = RunUntilLoaded();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main_01");
    // A local x of 0 is the shut position of both doors; the left one starts at kDoorOpen and
    // returns there.
    EXPECT_NEAR(left->transform().localPosition().x, 0, 1e-3);
    EXPECT_NEAR(right->transform().localPosition().x, 0, 1e-3);
    ASSERT_EQ(initAt.size(), 1u);
    EXPECT_DOUBLE_EQ(initAt[0], loaded) << "the level is set up behind the closed doors";
    // The spawner's reset waits until the doors have opened again, unlike in the plain load, where
    // it comes at once.
    EXPECT_TRUE(resetAt.empty());
    EXPECT_TRUE(panel()->isShow);

    Run(1.6f);
    ASSERT_EQ(resetAt.size(), 1u);
    // Waits end on whole frames, so the delay may be off by up to two and a half frames, about
    // 0.04 s.
    EXPECT_NEAR(resetAt[0] - loaded, LoadPanel::kOpenSeconds, 2.5 / 60);
    EXPECT_NEAR(left->transform().localPosition().x, LoadPanel::kDoorOpen, 1e-3);
    EXPECT_FALSE(panel()->isShow);
}

TEST_F(Loading, TheTitleIsAlwaysOneOfTheFiveLoadingLines) {
    // The fixed seed makes the run repeatable. With even odds, 60 picks miss one of five titles
    // less than once in 100,000 runs.
    engine::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        // Showing the panel while it is already shown runs its Show again, which picks a new title
        // each time round.
        HudCore::Show(HudTag::LoadPanel, HudOpenType::AddOpen);
        const int key = panel()->TitleText->key;
        ASSERT_GE(key, 365);
        ASSERT_LE(key, 369);
        EXPECT_EQ(panel()->Find<engine::Text>("titleText")->text(), LocalizeCore::Get(key));
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(Loading, ClosingFromOutsideFillsTheBarAndHidesAFifthOfASecondLater) {
    HudCore::Show(HudTag::LoadPanel, HudOpenType::AddOpen);
    panel()->RefreshValue(0.4f);
    // Opening InitPanel closes the loading panel. The bar jumps from 0.4 to full, but the panel
    // stays shown for another 0.2 s so that the full bar can be seen.
    HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
    EXPECT_FLOAT_EQ(panel()->loadvalue->fillAmount, 1);
    EXPECT_TRUE(panel()->isShow);
    Run(0.25f);
    EXPECT_FALSE(panel()->isShow);

    // Shown again inside the 0.2 s: the pending hide must not fire.
    HudCore::CloseHud(HudTag::LoadPanel);
    Run(0.1f);
    HudCore::Show(HudTag::LoadPanel, HudOpenType::AddOpen);
    // The hide was due 0.2 s after the close. By now 0.4 s have passed, so a hide that was not
    // cancelled would have taken effect.
    Run(0.3f);
    EXPECT_TRUE(panel()->isShow);
}

// Between maps the shut doors are all the player sees: the HUD, its banners
// and whatever opens meanwhile stay hidden behind them, on a wide phone too.
TEST_F(Loading, TheShutDoorsHideEverythingBeneathThem) {
    // The first size is 16:9; the other two are 19.5:9, where doors made for 16:9 could leave the
    // sides open.
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{1560, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        SceneCore::m_IsLoadLevelScene = true;
        SceneCore::LoadScene("Main_01");
        // The load ends with the doors shut and their opening still to come, so they are measured
        // here before another frame runs.
        RunUntilLoaded();
        // The box starts inside out, so the first corner sets all four limits.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const char* door : {"leftbg2", "rightbg2"}) {
            engine::SceneObject* o = panel()->Find(door);
            ASSERT_NE(o, nullptr);
            auto* img = o->GetComponent<engine::Image>();
            ASSERT_NE(img, nullptr);
            EXPECT_FLOAT_EQ(img->color.w, 1) << door << " lets the game show through";
            // A sprite may carry see-through parts; the door is a solid fill.
            std::string sprite = img->spriteName();
            // A sprite can come from the image or from its style in the skin. Both names are
            // joined, so either one makes the check below fail.
            if (auto* style = o->GetComponent<UiStyle>())
                sprite += UiSkin::Get()["styles"][style->style].value("sprite", "");
            EXPECT_EQ(sprite, "") << door;
            auto* rt = o->GetComponent<engine::RectTransform>();
            ASSERT_NE(rt, nullptr);
            for (const engine::Vec3& c : rt->GetWorldCorners()) {
                minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
            }
        }
        auto* screen = panel()->root.Get()->GetComponent<engine::RectTransform>();
        ASSERT_NE(screen, nullptr);
        const auto corners = screen->GetWorldCorners();
        // Every screen corner must lie in the box around both doors, give or take half a unit.
        // That box would not reveal a gap in the middle, hence the separate check that the doors
        // meet.
        for (const engine::Vec3& c : corners) {
            EXPECT_GE(c.x, minX - 0.5f);
            EXPECT_LE(c.x, maxX + 0.5f);
            EXPECT_GE(c.y, minY - 0.5f);
            EXPECT_LE(c.y, maxY + 0.5f);
        }
        // The two doors meet: no strip of the game between them.
        auto* l = panel()->Find("leftbg2")->GetComponent<engine::RectTransform>();
        auto* r = panel()->Find("rightbg2")->GetComponent<engine::RectTransform>();
        float lRight = -1e9f, rLeft = 1e9f;
        for (const engine::Vec3& c : l->GetWorldCorners()) lRight = std::max(lRight, c.x);
        for (const engine::Vec3& c : r->GetWorldCorners()) rLeft = std::min(rLeft, c.x);
        EXPECT_LE(rLeft, lRight + 0.5f);
        // Two seconds let the doors open and the panel close, so the next size starts from a
        // finished load.
        Run(2.0f);
    }
}

// Panels that can open in a run while the doors are shut lie under them.
TEST_F(Loading, TheDoorsLieOverEveryPanelOfARun) {
    // Reads the sorting order of the first canvas found in a shipped prefab, or INT_MIN if there
    // is none.
    auto sorting = [](const std::string& prefab) {
        std::ifstream in(std::filesystem::path(LS_CONTENT_DIR) / "prefab" / (prefab + ".json"));
        const nlohmann::json j = nlohmann::json::parse(in);
        // A std::function, because the search calls itself. An object's own canvas order is
        // returned before its members are searched; members are visited in key order, which need
        // not be the order in the file.
        std::function<int(const nlohmann::json&)> find = [&](const nlohmann::json& n) -> int {
            if (n.is_object()) {
                if (n.value("type", "") == "Canvas" && n.contains("sortingOrder")) return n["sortingOrder"].get<int>();
                for (const auto& [k, v] : n.items())
                    if (int s = find(v); s != INT_MIN) return s;
            } else if (n.is_array()) {
                for (const auto& v : n)
                    if (int s = find(v); s != INT_MIN) return s;
            }
            return INT_MIN;
        };
        return find(j);
    };
    // If no order were found here, INT_MIN would make every comparison below fail, so the test
    // cannot pass by accident.
    const int doors = sorting("LoadPanel");
    for (const char* p : {"MainPanel", "TouchPanel", "HitTextPanel", "RoguelikePanel", "DoubleRogueItemPanel",
                          "ExtraReinforcePanel", "RecoverHpPanel", "ChestPanel", "RewardPanel", "DestinyPanel",
                          "WeaponTrialPanel", "MunePanel"}) {
        const int s = sorting(p);
        ASSERT_NE(s, INT_MIN) << p << " has no canvas order";
        // Strictly below: with equal orders the canvas order alone would not put the doors on top.
        EXPECT_LT(s, doors) << p << " would draw over the loading doors";
    }
}

}  // namespace
