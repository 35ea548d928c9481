/*
 * Writes through the process-wide log into a scratch folder and checks the limits on its size:
 * rotation during a run, rotation when a full file is opened, and the cut of a single huge line.
 * Sizes are read only after CloseFile, when nothing more is being written.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ls_log_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "game.log").string();
        // Keeps the thousands of Info lines off the console; the file still receives them.
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    }
    void TearDown() override {
        // The file is closed before its folder is removed, and the static settings go back so that
        // later tests do not inherit them.
        engine::Log::CloseFile();
        engine::Log::SetFileCap(engine::Log::kDefaultFileCap);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::string path_;
};
}  // namespace

// One bad record logged on every start used to grow the file without end.
TEST_F(LogFileTest, FileIsRotatedAtItsCapKeepingOneOldFile) {
    engine::Log::SetFileCap(10000);
    ASSERT_TRUE(engine::Log::OpenFile(path_));
    // At least 34 characters a line makes over 170000 bytes against a cap of 10000, so the file
    // rotates many times and a second old file would show up.
    for (int i = 0; i < 5000; ++i) engine::Log::Info("a line about a bad record number " + std::to_string(i));
    engine::Log::CloseFile();
    EXPECT_LE(fs::file_size(path_), 10100u);
    EXPECT_LE(fs::file_size(path_ + ".1"), 10100u);
    EXPECT_FALSE(fs::exists(path_ + ".2"));
}

TEST_F(LogFileTest, FullFileFromAnEarlierRunIsRotatedOnOpen) {
    engine::Log::SetFileCap(1000);
    ASSERT_TRUE(engine::Log::OpenFile(path_));
    engine::Log::Info(std::string(1500, 'x'));
    engine::Log::CloseFile();
    ASSERT_TRUE(engine::Log::OpenFile(path_));
    engine::Log::Info("fresh");
    engine::Log::CloseFile();
    // Five letters and a line end: nothing of the earlier 1500 characters remains.
    EXPECT_EQ(fs::file_size(path_), 6u);
}

TEST_F(LogFileTest, VeryLongLineIsCut) {
    ASSERT_TRUE(engine::Log::OpenFile(path_));
    engine::Log::Info(std::string(1'000'000, 'y'));
    engine::Log::CloseFile();
    EXPECT_LT(fs::file_size(path_), engine::Log::kMaxLineBytes + 100);
}
