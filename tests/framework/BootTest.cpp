/*
 * Boots the game through the GameEnter component and checks the order and pace of its start-up
 * actions. Adding the component does the immediate work and queues the rest, which Engine::Frame
 * then runs one per frame. Hooks record what ran, and captured log lines count the actions, so
 * hooks and content folder must be set before the component is added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/PoolManager.h"
#include "game/tables/Table.h"
#include "tests/LogCapture.h"

using namespace engine;

namespace {

class Boot : public ::testing::Test {
protected:
    // World, systems, pools, hooks and log sink are global, so whatever an earlier test left there
    // is cleared before the fixture content is chosen.
    void SetUp() override {
        World::Get().Reset();
        Time::Reset();
        Engine::ClearSystems();
        Engine::ResetQuit();
        Templates::ClearCache();
        PoolManager::Clear();
        GameHooks::Reset();
        GameEnter::bootError.clear();
        Paths::SetContentDir(LS_FRAMEWORK_FIXTURES);
        g_lines.clear();
        Log::SetSink(&Capture);
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        World::Get().Reset();
        GameHooks::Reset();
        Table::Clear();
    }
};

size_t Count(const std::string& prefix) {
    size_t n = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    for (auto& l : g_lines) n += l.rfind(prefix, 0) == 0;
    return n;
}
}  // namespace

TEST_F(Boot, ElevenActionsRunOnePerFrameInOrderAndTheBarFillsAfterFive) {
    std::vector<std::string> ran;
    GameHooks::MusicManagerInit = [&] { ran.push_back("music"); };
    GameHooks::SettingCoreInit = [&] { ran.push_back("settings"); };
    GameHooks::HudViewInitHud = [&] { ran.push_back("hud"); };
    GameHooks::PreLoadMusic = [&] { ran.push_back("preload"); };
    bool profileAttached = false;
    GameHooks::AttachProfile = [&](SceneObject*) { profileAttached = true; };

    SceneObject* boot = SceneObject::Create("GameEnter");
    SceneObject* cover = SceneObject::Create("cover", boot);
    auto* enter = boot->AddComponent<GameEnter>();
    enter->hideobj = cover->ref();
    EXPECT_TRUE(profileAttached);  // at creation, before any frame
    ASSERT_NE(GameEnter::gamebase, nullptr);
    EXPECT_TRUE(GameEnter::gamebase->persistent());

    std::vector<float> fills;
    for (int f = 0; f < 11; ++f) {
        Engine::Frame(1.0f / 60);
        fills.push_back(enter->LoadFill());
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"music", "settings", "hud", "preload"}));
    EXPECT_EQ(Count("actions count"), 11u);
    // The bar gains a fifth per action: four actions give 0.8, the fifth fills it, and the other
    // six leave it at 1.
    EXPECT_FLOAT_EQ(fills[3], 0.8f);
    EXPECT_FLOAT_EQ(fills[4], 1.0f);
    EXPECT_FLOAT_EQ(fills[10], 1.0f);
    EXPECT_FALSE(cover->activeSelf());

    g_lines.clear();
    Engine::Frame(1.0f / 60);
    EXPECT_EQ(Count("actions count"), 0u);  // empty queue: no work, no line
}

TEST_F(Boot, BrokenTablesStopTheBootWithTheirMessage) {
    Paths::SetContentDir(std::string(LS_FRAMEWORK_FIXTURES) + "/missing");
    SceneObject::Create("GameEnter")->AddComponent<GameEnter>();
    EXPECT_TRUE(Engine::QuitRequested());
    EXPECT_NE(GameEnter::bootError.find("config/Table_Basic"), std::string::npos);
    Engine::Frame(1.0f / 60);
    // A failed table load must leave no action to run, even if another frame comes before the
    // quit.
    EXPECT_EQ(Count("actions count"), 0u);
}
