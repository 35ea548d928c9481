#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/RuntimeDir.h"

namespace fs = std::filesystem;

// A runtime folder someone else could enter (or a link to one) must be
// refused; only a folder we made for ourselves is used.
TEST(RuntimeDir, OnlyAPrivateFolderOfOurOwnIsAccepted) {
    const fs::path root = fs::temp_directory_path() / ("ls_runtime_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const std::string fresh = (root / "fresh").string();
    EXPECT_TRUE(engine::RuntimeDir::MakePrivate(fresh));
    struct stat st {};
    ASSERT_EQ(stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(engine::RuntimeDir::MakePrivate(fresh));  // ours already

    const std::string open = (root / "open").string();
    mkdir(open.c_str(), 0700);
    chmod(open.c_str(), 0777);
    EXPECT_FALSE(engine::RuntimeDir::MakePrivate(open));

    const std::string link = (root / "link").string();
    fs::create_directory_symlink(fresh, link);
    EXPECT_FALSE(engine::RuntimeDir::MakePrivate(link));

    const std::string file = (root / "file").string();
    std::ofstream(file) << "x";
    EXPECT_FALSE(engine::RuntimeDir::MakePrivate(file));
    fs::remove_all(root);
}
