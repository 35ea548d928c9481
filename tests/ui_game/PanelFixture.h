// A throwaway content folder for panel tests: templates written by the test
// (or copied from the shipped content), an empty world on a 1920x1080
// screen, the log captured, and frames run through the engine loop with
// tweens.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/GameEnter.h"
#include "game/framework/GameHooks.h"
#include "game/framework/Msger.h"
#include "game/framework/SceneCore.h"
#include "game/tables/Table.h"
#include "game/text/LocalizeCore.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudView.h"

namespace panels_test {

// Gives panel tests a private content folder and a known starting state for the engine's and the
// game's global objects. SetUp points the content path at that folder, then a test fills it
// through Write, WritePanel or CopyShipped and steps the engine loop with Run, where the one
// system registered here advances the tweens. Log lines pass through Capture into a single
// function-local list that CountLines and Logged search. SetUp empties that list before installing
// the sink, so a test sees just the lines logged after its set-up.
inline std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}
inline void Capture(engine::LogLevel, std::string_view line) { Lines().emplace_back(line); }
// Compares whole lines: a line that merely contains the text adds 0. Use Logged for a partial
// match.
inline size_t CountLines(const std::string& text) {
    size_t n = 0;
    for (const auto& l : Lines()) n += l == text;
    return n;
}
inline bool Logged(const std::string& part) {
    for (const auto& l : Lines())
        if (l.find(part) != std::string::npos) return true;
    return false;
}

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The process id keeps test processes running side by side out of each other's folders.
        m_dir = fs::temp_directory_path() /
                ("panels_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(::getpid()));
        fs::remove_all(m_dir);
        // An ofstream does not create folders, so Write into any other subfolder needs that folder
        // made first.
        fs::create_directories(m_dir / "prefab");
        fs::create_directories(m_dir / "scenes");
        engine::Paths::SetContentDir(m_dir.string());
        engine::World::Get().Reset();
        engine::Time::Reset();
        engine::Engine::ClearSystems();
        engine::Engine::ResetQuit();
        // Must follow ClearSystems above, which would otherwise drop it and leave tweens standing
        // still during Run.
        engine::Engine::AddSystem(engine::Stage::Tweens,
                                  [] { engine::TweenManager::Update(engine::Time::deltaTime); });
        engine::Templates::ClearCache();
        engine::TweenManager::Clear();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Screen::SetSize(1920, 1080);
        engine::Input::SetScreenSize(1920, 1080);
        engine::UiSystem::RegisterComponents();
        HudManager::Instance().Clear();
        HudView::Reset();
        GameHooks::Reset();
        SceneCore::Reset();
        Msger::Clear();
        LocalizeCore::Clear();
        Table::Clear();
        // Panels live under the persistent root, as in the game.
        GameEnter::gamebase = engine::SceneObject::Create("gamebase");
        GameEnter::gamebase->KeepAcrossSceneLoads();
        Lines().clear();
        engine::Log::SetSink(&Capture);
    }
    void TearDown() override {
        // Detached first, so messages logged by the clean-up below are not captured.
        engine::Log::SetSink(nullptr);
        HudManager::Instance().Clear();
        HudView::Reset();
        LocalizeCore::Clear();
        engine::TweenManager::Clear();
        engine::World::Get().Reset();
        // Cleared after the world reset, so the global does not go on naming an object of the old
        // world.
        GameEnter::gamebase = nullptr;
        engine::Engine::ClearSystems();
        GameHooks::Reset();
        SceneCore::Reset();
        Msger::Clear();
        Table::Clear();
        std::filesystem::remove_all(m_dir);
    }

    void Write(const std::string& path, const std::string& text) {
        std::ofstream(m_dir / path) << text;
    }
    // A panel template: a canvas with the given children (JSON text).
    void WritePanel(const std::string& name, const std::string& children = "[]") {
        // Both strings are pasted in unescaped, so children must be a valid JSON array. For "Menu"
        // the file is prefab/Menu.json and its root object is tpl_Menu.
        Write("prefab/" + name + ".json",
              R"({"name": "tpl_)" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                 {"type": "CanvasScaler"}], "children": )" + children + "}");
    }
    void CopyShipped(const std::string& path) {
        std::filesystem::copy_file(std::filesystem::path(LS_CONTENT_DIR) / path, m_dir / path,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Runs frames of 1/60 s for `seconds` of game time.
    static void Run(float seconds) {
        // Rounds to the nearest frame: 0.51 s is 30.6 frames and runs 31, while anything under
        // 1/120 s runs none.
        const int frames = int(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(1.0f / 60);
    }

    std::filesystem::path m_dir;
};

}  // namespace panels_test
