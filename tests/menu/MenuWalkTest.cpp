// Every button of the main menu, and every button of each panel those
// buttons open, pressed in the game as the player starts it: none may lead
// to a panel the registry refuses ("not registered"). Panels another part of
// the meta game still has to build are listed in kNotBuiltYet; that list
// only shrinks, and a name on it that is registered fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "CommandLine.h"
#include "GameApp.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/ui/HudCore.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudTag.h"

namespace {

// Panels of the sign-in, tasks, gift codes and policy screens, not built yet.
const std::set<std::string> kNotBuiltYet = {};
// Buttons that leave the menu for good: quitting, starting a run, declining
// the privacy notice (which quits), wiping the save from the debug panel.
const std::set<std::string> kLeaves = {"btnexit", "btnstart", "btnLeft", "btnClear"};

std::vector<std::string> g_refused;

void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Frame(1.0f / 60.0f);
}

std::vector<engine::Button*> ButtonsOf(HudBase* panel) {
    std::vector<engine::Button*> out;
    if (!panel || !panel->gameObject()) return out;
    panel->gameObject()->GetComponentsInChildren(out, false);
    return out;
}

std::vector<std::string> ShownBesides(const std::string& except) {
    std::vector<std::string> shown;
    HudManager::Instance().ShownNames(shown);
    shown.erase(std::remove(shown.begin(), shown.end(), except), shown.end());
    return shown;
}

// The panel's buttons by name, each pressed after the panel is shown again.
void PressEach(const std::string& panelName, int depth, std::set<std::string>& walked) {
    HudBase* panel = HudCore::Get(panelName);
    std::vector<std::string> names;
    for (engine::Button* b : ButtonsOf(panel)) names.push_back(b->gameObject()->name());
    for (const std::string& n : names) {
        if (kLeaves.count(n)) continue;
        HudCore::Show(HudTag::InitPanel, HudOpenType::Open);
        if (panelName != HudTag::InitPanel) HudCore::Show(panelName, HudOpenType::AddOpen);
        Frames(2);
        engine::Button* b = nullptr;
        for (engine::Button* c : ButtonsOf(HudCore::Get(panelName)))
            if (c->gameObject()->name() == n && c->gameObject()->activeInHierarchy()) b = c;
        if (!b || !b->interactable()) continue;
        b->Press();
        Frames(40);  // past the shared click cool-down
        walked.insert(panelName + "/" + n);
        if (depth == 0)
            for (const std::string& opened : ShownBesides(panelName))
                if (opened != HudTag::InitPanel && !walked.count(opened)) {
                    walked.insert(opened);
                    PressEach(opened, depth + 1, walked);
                }
    }
}

TEST(MenuWalk, NoButtonOfTheMenusLeadsToAnUnregisteredPanel) {
    const auto data = std::filesystem::temp_directory_path() / ("ls-menu-walk-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    CommandLine cl;
    cl.headless = true;
    cl.seed = 3;
    cl.dataDir = data.string();
    cl.contentDir = LS_CONTENT_DIR;
    ASSERT_EQ(OpenGame(cl, "test_menu"), 0);
    engine::Log::SetSink([](engine::LogLevel, std::string_view line) {
        const size_t at = line.find(", not registered");
        if (at == std::string_view::npos) return;
        // "HudManager AddShow NAME, not registered"
        const size_t space = line.rfind(' ', at);
        g_refused.emplace_back(line.substr(space + 1, at - space - 1));
    });
    for (int i = 0; i < 60 * 30; ++i) {
        Frames(1);
        HudBase* menu = HudCore::Get(HudTag::InitPanel);
        if (menu && menu->isShow && engine::Time::frameCount > 600) break;
    }
    HudBase* menu = HudCore::Get(HudTag::InitPanel);
    ASSERT_TRUE(menu && menu->isShow) << "the menu never came up";
    std::set<std::string> walked;
    PressEach(HudTag::InitPanel, 0, walked);
    engine::Log::SetSink(nullptr);
    std::vector<std::string> builtNow;
    for (const std::string& name : kNotBuiltYet)
        if (HudCore::Get(name)) builtNow.push_back(name);
    CloseGame(0);

    EXPECT_GE(walked.size(), 12u) << "the walk pressed the menu's buttons";
    EXPECT_TRUE(walked.count("ShopPanel")) << "the shop was reached and walked";
    for (const std::string& name : g_refused)
        EXPECT_TRUE(kNotBuiltYet.count(name)) << name << " is opened by a menu button but is not registered";
    for (const std::string& name : builtNow) ADD_FAILURE() << name << " is built now: take it off the not-built list";
}

}  // namespace
