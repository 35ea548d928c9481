// The shipped game booted in-process the way the executable boots it
// (OpenGame: the same install calls), headless in a fresh data folder, with
// frames driven by the test.
#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "CommandLine.h"
#include "GameApp.h"
#include "engine/app/Engine.h"
#include "engine/storage/KeyValueStore.h"

class ShippedGame {
public:
    ShippedGame() {
        // One folder per test and process: other checkouts may run the same tests at once.
        m_data = std::filesystem::temp_directory_path() /
                 ("ls-wiring-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(m_data);
        cl.headless = true;
        cl.seed = 5;
        cl.dataDir = m_data.string();
        cl.contentDir = LS_CONTENT_DIR;
    }
    ~ShippedGame() {
        if (m_open) CloseGame(0);
        std::filesystem::remove_all(m_data);
        std::filesystem::remove(m_data.string() + "-script.txt");
    }
    // Opens the game; false when it cannot start. The profile has seen the
    // first-level tutorial (the menu's first run plays without it) unless
    // told otherwise.
    bool Boot() {
        m_open = OpenGame(cl, "test_wiring") == 0;
        if (m_open && tutorialSeen) engine::KeyValueStore::Instance().SetInt("isopened", 1);
        return m_open;
    }
    // Boots with a script that drives the menu (README's script language).
    bool BootWithScript(const std::string& text) {
        const std::filesystem::path file = m_data.string() + "-script.txt";
        std::ofstream(file) << text;
        cl.script = file.string();
        return Boot();
    }
    // Runs frames of 1/60 s until `done` holds or `seconds` of game time pass.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            engine::Engine::Frame(1.0f / 60.0f);
        }
        return done();
    }
    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }

    // A script to the menu's start button, once a fresh profile has answered
    // the privacy notice and closed today's sign-in and the start-up check
    // has let it in; a returning player's offers at the run's start are
    // turned down.
    static constexpr const char* kStartRun =
        "waitfor panels contains InitPanel 10\n"
        "frames 2\n"
        "clickif PrivacyNotifyPanel/btnRight\n"
        "waitfor panels excludes PrivacyNotifyPanel 5\n"
        "frames 2\n"
        "clickif SignInPanel/btnClose\n"
        "waitfor panels excludes SignInPanel 5\n"
        "waitfor services.admitted == true\n"
        "waitfor panels excludes WaitPanel\n"
        "click InitPanel/btnstart\n"
        "whenever WeaponTrialPanel/btnClose\n"
        "whenever DestinyPanel/btnClose\n"
        "waitfor run.playing == true 30\n";

    CommandLine cl;
    bool tutorialSeen = true;

private:
    std::filesystem::path m_data;
    bool m_open = false;
};
