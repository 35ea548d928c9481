// The remote settings fetch played in the shipped composition: a game
// whose settings name a document gets its watch-video period from it, and
// the panels the player meets read that period.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ShippedGame.h"
#include "engine/core/Log.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "game/combat/PlayerCtrl.h"
#include "game/framework/LogoPanel.h"
#include "game/meta/SignInPanel.h"
#include "game/ui/HudManager.h"
#include "tests/LogCapture.h"

namespace fs = std::filesystem;

namespace {

size_t Count(const std::string& text) {
    size_t n = 0;
    for (const auto& l : g_lines) n += l.find(text) != std::string::npos;
    return n;
}

// The shipped content with its remote settings address pointing at a
// document of the test's: links to everything else, so nothing is copied.
class ContentWithRemoteSettings {
public:
    explicit ContentWithRemoteSettings(const std::string& document) {
        root = fs::temp_directory_path() / ("ls-wiring-remote-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "settings");
        for (const auto& e : fs::directory_iterator(LS_CONTENT_DIR))
            if (e.path().filename() != "settings") fs::create_symlink(e.path(), root / e.path().filename());
        for (const auto& e : fs::directory_iterator(fs::path(LS_CONTENT_DIR) / "settings"))
            if (e.path().filename() != "remote.json") fs::create_symlink(e.path(), root / "settings" / e.path().filename());
        const fs::path doc = root / "remote-document.json";
        std::ofstream(doc) << document;
        std::ofstream(root / "settings" / "remote.json") << nlohmann::json{{"url", "file://" + doc.string()}}.dump();
    }
    ~ContentWithRemoteSettings() { fs::remove_all(root); }
    fs::path root;
};

// The shipped game on that content with the log captured; the period and the
// capture end with it, however the test ends (members go in reverse order).
struct RemoteSettingsGame {
    struct Restore {
        ~Restore() {
            engine::Log::SetSink(nullptr);
            PlayerCtrl::isChosen = 0;
        }
    };
    explicit RemoteSettingsGame(const std::string& document) : content(document) {
        game.cl.contentDir = content.root.string();
        g_lines.clear();
        engine::Log::SetSink(&Capture);
    }
    ContentWithRemoteSettings content;
    Restore restore;
    ShippedGame game;
};

}  // namespace

TEST(ShippedRemoteSettings, AFetchOnTheLogoPresetsTheWatchVideoChoiceOfTheSignInPanel) {
    RemoteSettingsGame run(R"({"isChosen": 1})");
    ShippedGame& game = run.game;
    // A fresh profile: the privacy notice, then today's sign-in over the menu.
    ASSERT_TRUE(game.BootWithScript("waitfor panels contains InitPanel 10\n"
                                    "frames 2\n"
                                    "clickif PrivacyNotifyPanel/btnRight\n"));
    game.Run(1.0 / 60);  // the logo scene activates at the end of the first frame
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "logo");
    engine::SceneObject* canvas = engine::SceneObject::Find("LogoCanvas");
    LogoPanel* logo = canvas ? canvas->GetComponent<LogoPanel>() : nullptr;
    ASSERT_TRUE(logo) << "no logo panel on the logo scene";
    engine::Routines::Start(logo->GetText(), canvas->ref());

    auto signIn = [] { return dynamic_cast<SignInPanel*>(HudManager::Instance().Get("SignInPanel")); };
    ASSERT_TRUE(game.RunUntil([&] { return signIn() && signIn()->isShow; }, 20)) << "no sign-in panel came";
    game.Run(1.5);  // past the logo's own fade
    EXPECT_EQ(PlayerCtrl::isChosen, 1);
    EXPECT_EQ(Count("remote settings: isChosen 1"), 1u);
    // The fetch and the logo's own fade both lead to the boot scene; it boots once.
    EXPECT_EQ(Count("scene loaded: initpanel"), 1u);
    engine::Toggle* watch = signIn()->tglWatchAD.Get();
    ASSERT_TRUE(watch);
    EXPECT_TRUE(watch->isOn()) << "the fetched period did not reach the sign-in panel";
}

// The shipped game never fetches the document; --test-remote-settings makes
// the logo fetch it by itself, as the browser test relies on.
struct LogoFetchCase {
    bool option;
    int32_t period;
    size_t logged;
};

void PrintTo(const LogoFetchCase& c, std::ostream* os) { *os << (c.option ? "with the option" : "shipped"); }

class ShippedRemoteSettingsOption : public testing::TestWithParam<LogoFetchCase> {};

TEST_P(ShippedRemoteSettingsOption, OnlyTheTestOptionMakesTheLogoFetch) {
    const LogoFetchCase c = GetParam();
    RemoteSettingsGame run(R"({"isChosen": 3})");
    ShippedGame& game = run.game;
    game.cl.testRemoteSettings = c.option;
    ASSERT_TRUE(game.BootWithScript("waitfor panels contains InitPanel 10\n"
                                    "frames 2\n"
                                    "clickif PrivacyNotifyPanel/btnRight\n"));
    auto signIn = [] { return dynamic_cast<SignInPanel*>(HudManager::Instance().Get("SignInPanel")); };
    ASSERT_TRUE(game.RunUntil([&] { return signIn() && signIn()->isShow; }, 20)) << "no sign-in panel came";
    EXPECT_EQ(PlayerCtrl::isChosen, c.period);
    EXPECT_EQ(Count("remote settings: isChosen 3"), c.logged);
    EXPECT_EQ(Count("scene loaded: initpanel"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Logo, ShippedRemoteSettingsOption,
                         testing::Values(LogoFetchCase{false, 0, 0}, LogoFetchCase{true, 3, 1}),
                         [](const testing::TestParamInfo<LogoFetchCase>& info) {
                             return info.param.option ? std::string("WithTheOption") : std::string("Shipped");
                         });
