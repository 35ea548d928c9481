// The whole game autoplayed headless: the same seed plays the same run, and
// a couple of minutes of play kill enemies, gain hero levels, take draft
// cards and pass a level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const std::string kGame = std::string(LS_BINARY_DIR) + "/app/laststreet";

// Plays `seconds` of game time into a fresh data folder; the snapshot, or null.
nlohmann::json Play(const std::string& tag, int seed, double seconds) {
    const fs::path dir = fs::temp_directory_path() / ("ls-autoplay-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dump = dir / "out.json";
    const std::string cmd = "\"" + kGame + "\" --headless --autoplay --seed " + std::to_string(seed) + " --seconds " +
                            std::to_string(seconds) + " --dump \"" + dump.string() + "\" --data-dir \"" +
                            (dir / "data").string() + "\" --content \"" LS_CONTENT_DIR "\" > \"" +
                            (dir / "log.txt").string() + "\" 2>&1";
    const int rc = std::system(cmd.c_str());
    nlohmann::json out;
    std::ifstream in(dump);
    if (rc == 0 && in) out = nlohmann::json::parse(in, nullptr, false);
    if (!out.is_discarded() && out.is_object()) fs::remove_all(dir);
    return out;
}

}  // namespace

TEST(AutoplayRun, SameSeedPlaysTheSameRunAndMakesProgress) {
    if (!fs::exists(kGame)) GTEST_SKIP() << "the game is not built at " << kGame;
    const nlohmann::json a = Play("a", 7, 150);
    const nlohmann::json b = Play("b", 7, 150);
    ASSERT_TRUE(a.is_object()) << "the first run failed or wrote no snapshot";
    ASSERT_TRUE(b.is_object()) << "the second run failed or wrote no snapshot";
    if (!a.contains("autoplay")) GTEST_SKIP() << "this build does not wire --autoplay into the game";

    EXPECT_EQ(a["run"], b["run"]) << "first:\n" << a["run"].dump(1) << "\nsecond:\n" << b["run"].dump(1);
    EXPECT_EQ(a["autoplay"], b["autoplay"]);

    const nlohmann::json& run = a["run"];
    EXPECT_GT(run.value("kills", 0), 10);
    EXPECT_GT(run.value("playerLevel", 0), 0);
    EXPECT_GT(a["autoplay"].value("picks", 0), 0);
    EXPECT_GE(a["autoplay"].value("levelsPassed", 0), 1);
    EXPECT_EQ(a["autoplay"].value("stall", std::string("?")), "") << "the run got stuck";
}
