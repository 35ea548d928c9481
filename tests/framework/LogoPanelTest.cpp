// The remote settings routine against a server of our own on 127.0.0.1:
// what it logs, what it sets and whether it goes on to the boot scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/framework/LogoPanel.h"
#include "game/framework/RemoteSettings.h"
#include "tests/net/LocalHttpServer.h"
#include "tests/LogCapture.h"

using namespace engine;

namespace {

bool Logged(const std::string& text) {
    for (const auto& l : g_lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// A content folder holding only the boot scene and the remote settings address.
class RemoteSettingsRoutine : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id keep the folder apart from those of other tests and of runs
        // going on at the same time.
        m_content = std::filesystem::temp_directory_path() /
                    ("ls-logo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                     std::to_string(::getpid()));
        std::filesystem::create_directories(m_content / "scenes");
        std::filesystem::create_directories(m_content / "settings");
        // An empty scene is enough: the load only has to succeed for its name to become the active
        // one.
        std::ofstream(m_content / "scenes" / "initpanel.json") << R"({"name": "initpanel", "objects": []})";
        Paths::SetContentDir(m_content.string());
        World::Get().Reset();
        Time::Reset();
        Engine::ClearSystems();
        SceneManager::Reset();
        Routines::Reset();
        RemoteSettings::isChosen = 0;
        g_lines.clear();
        // The sink is set after the old lines are cleared, so the log holds only what this test
        // causes.
        Log::SetSink(&Capture);
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        Routines::Reset();
        World::Get().Reset();
        SceneManager::Reset();
        RemoteSettings::isChosen = 0;
        std::filesystem::remove_all(m_content);
    }

    void SetAddress(const std::string& url) {
        // Opening the file anew truncates it, so a later call in the same test replaces the
        // address. Going through the JSON library escapes whatever the address contains.
        std::ofstream(m_content / "settings" / "remote.json") << nlohmann::json{{"url", url}}.dump();
    }
    // A logo panel whose own fades are stopped: only the fetch may load a
    // scene. It outlives that load, so the test can read it afterwards.
    static LogoPanel* MakeLogo() {
        SceneObject* logo = SceneObject::Create("logo");
        logo->KeepAcrossSceneLoads();
        SceneObject::Create("image", logo)->AddComponent<Image>();
        auto* panel = logo->AddComponent<LogoPanel>();
        // Has to follow AddComponent, since before it there are no fades of this panel to stop.
        TweenManager::KillAll();
        return panel;
    }
    // Starts the routine on a fresh panel and runs frames until it ends.
    LogoPanel* RunGetText() {
        LogoPanel* panel = MakeLogo();
        SceneObject* logo = panel->gameObject();
        // The logo's reference ties the routine to that object, so the routine does not outlive
        // it.
        const RoutineId id = Routines::Start(panel->GetText(), logo->ref());
        // The frames simulate time but the fetch takes real time, so a short sleep between them
        // lets it get on. The limit of 600 frames, at least 1.2 seconds of sleep, turns a routine
        // that hangs into a failed check instead of an endless test.
        for (int f = 0; f < 600 && Routines::IsRunning(id); ++f) {
            Engine::Frame(1.0f / 60);
            if (Routines::IsRunning(id)) ::usleep(2000);
        }
        EXPECT_FALSE(Routines::IsRunning(id)) << "the routine never ended";
        Engine::Frame(1.0f / 60);  // a load asked for activates at the end of a frame
        return panel;
    }
    bool BootSceneLoaded() const { return SceneManager::ActiveSceneName() == "initpanel"; }

    std::filesystem::path m_content;
    LocalHttpServer server;
};
}  // namespace

TEST_F(RemoteSettingsRoutine, ADocumentSetsThePeriodLogsItAndLoadsTheBootScene) {
    server.Set("/remote.json", {200, R"({"isChosen": 3, "other": "kept"})"});
    SetAddress(server.Url("/remote.json"));
    LogoPanel* panel = RunGetText();

    // The panel keeps the raw text as received, unknown keys included; only isChosen is taken from
    // it.
    EXPECT_EQ(panel->jsond, R"({"isChosen": 3, "other": "kept"})");
    EXPECT_EQ(RemoteSettings::isChosen, 3);
    EXPECT_TRUE(Logged("remote settings: isChosen 3"));
    EXPECT_TRUE(BootSceneLoaded());
}

TEST_F(RemoteSettingsRoutine, ALocalFileServesAsWell) {
    // The fetch takes a file address just as it does a web one, so no server answer is set up. The
    // value also shows that negative numbers are accepted.
    std::ofstream(m_content / "remote-doc.json") << R"({"isChosen": -1})";
    SetAddress("file://" + (m_content / "remote-doc.json").string());
    RunGetText();
    EXPECT_EQ(RemoteSettings::isChosen, -1);
    EXPECT_TRUE(BootSceneLoaded());
}

TEST_F(RemoteSettingsRoutine, AFailedRequestLogsItsErrorAndLoadsNothing) {
    // The error reply carries a valid document on purpose: the value 9 must not be taken from a
    // request that failed.
    server.Set("/gone.json", {404, R"({"isChosen": 9})"});
    struct Case {
        std::string name;
        std::string url;
        std::string logged;
    };
    const Case cases[] = {
        {"not found", server.Url("/gone.json"), "remote settings: The requested URL returned error: 404"},
        {"refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/remote.json",
         "remote settings: Failed to connect to 127.0.0.1"},
        {"no address", "", "remote settings: no address given"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or a message from the case before could satisfy the check.
        g_lines.clear();
        SetAddress(c.url);
        LogoPanel* panel = RunGetText();
        EXPECT_TRUE(Logged(c.logged)) << c.name;
        // Here a failed request differs from a bad document: the text stays empty, even when the
        // server sent a body.
        EXPECT_EQ(panel->jsond, "") << c.name;
        EXPECT_EQ(RemoteSettings::isChosen, 0) << c.name;
        EXPECT_FALSE(BootSceneLoaded()) << c.name;
    }
}

TEST_F(RemoteSettingsRoutine, ABadDocumentIsKeptButSetsNothingAndLoadsNothing) {
    struct Case {
        std::string body;
        std::string logged;
    };
    // 4294967296 is 2 to the 32nd and would wrap to 0 in a 32-bit integer, so it must be refused
    // rather than cut down. -2147483648 does fit in 32 bits and is refused all the same. The 200
    // nested brackets are valid by the JSON grammar, but count as not JSON because they nest too
    // deep.
    const Case cases[] = {
        {R"({"isChosen": )", "remote settings: not JSON"},
        {"", "remote settings: not JSON (empty text)"},
        {R"([1, 2])", "remote settings: not a JSON object"},
        {R"({"other": 2})", "remote settings: no \"isChosen\""},
        {R"({"isChosen": "3"})", "remote settings: \"isChosen\" is not a whole number"},
        {R"({"isChosen": 2.5})", "remote settings: \"isChosen\" is not a whole number"},
        {R"({"isChosen": 4294967296})", "remote settings: \"isChosen\" is not a whole number"},
        {R"({"isChosen": -2147483648})", "remote settings: \"isChosen\" is not a whole number"},
        {std::string(200, '[') + std::string(200, ']'), "remote settings: not JSON"},
    };
    for (const Case& c : cases) {
        g_lines.clear();
        server.Set("/remote.json", {200, c.body});
        SetAddress(server.Url("/remote.json"));
        LogoPanel* panel = RunGetText();
        EXPECT_TRUE(Logged(c.logged)) << c.body;
        // The text arrived, so it is kept as it is; only the setting and the scene load are held
        // back.
        EXPECT_EQ(panel->jsond, c.body);
        EXPECT_EQ(RemoteSettings::isChosen, 0) << c.body;
        EXPECT_FALSE(BootSceneLoaded()) << c.body;
    }
}

TEST_F(RemoteSettingsRoutine, ABrokenAddressSettingIsReportedAndNothingIsFetched) {
    std::ofstream(m_content / "settings" / "remote.json") << R"({"url": 7})";
    RunGetText();
    // Two messages are expected: the setting is reported as broken and then treated like a missing
    // address. The request count proves that the routine stopped before reaching the server.
    EXPECT_TRUE(Logged("settings/remote.json: \"url\" must be text"));
    EXPECT_TRUE(Logged("remote settings: no address given"));
    EXPECT_EQ(server.requests(), 0);
    EXPECT_FALSE(BootSceneLoaded());
}

TEST_F(RemoteSettingsRoutine, ThePanelGoingAwayStopsTheFetch) {
    server.Set("/remote.json", {200, R"({"isChosen": 5})"});
    SetAddress(server.Url("/remote.json"));
    LogoPanel* panel = MakeLogo();
    SceneObject* logo = panel->gameObject();
    const RoutineId id = Routines::Start(panel->GetText(), logo->ref());
    // Destroyed before a frame has run, while the routine is still at work. Had it gone on to the
    // end, isChosen would be 5 and the boot scene loaded.
    SceneObject::Destroy(logo);
    for (int f = 0; f < 30; ++f) Engine::Frame(1.0f / 60);
    EXPECT_FALSE(Routines::IsRunning(id));
    EXPECT_EQ(RemoteSettings::isChosen, 0);
    EXPECT_FALSE(BootSceneLoaded());
}
