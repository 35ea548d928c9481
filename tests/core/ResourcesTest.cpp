#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Paths.h"

namespace fs = std::filesystem;

namespace {

// A scratch content root; the real one is put back afterwards.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::Paths::ContentDir();
        root_ = fs::temp_directory_path() / ("ls_resources_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        engine::Paths::SetContentDir(root_.string());
    }
    void TearDown() override {
        engine::Paths::SetContentDir(saved_);
        fs::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text = "x") {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    std::string Resolved(const std::string& path, const std::string& extension = "") {
        const std::string file = engine::Resources::ResolvePath(path, extension);
        return file.empty() ? "" : fs::path(file).lexically_relative(root_).generic_string();
    }

    std::string saved_;
    fs::path root_;
};

}  // namespace

// Which file a resource path names when several could: the asked extension,
// then the bare name, then .json, then .txt. Folders never count as files.
TEST_F(ResourcesTest, PicksTheFileInOrderOfPreference) {
    Write("config/both");
    Write("config/both.json");
    Write("config/data.json");
    Write("config/data.txt");
    Write("config/note.txt");
    Write("sound/hit.wav");
    Write("sound/hit");
    fs::create_directories(root_ / "config/dir.json");
    Write("config/dir.txt");
    // Links count as what they point at; a link to nothing is no file.
    fs::create_symlink(root_ / "config/data.json", root_ / "config/linked.json");
    fs::create_directory_symlink(root_ / "sound", root_ / "config/folderlink.json");
    Write("config/folderlink.txt");
    fs::create_symlink(root_ / "config/never.json", root_ / "config/dangling.json");
    struct Case {
        const char* path;
        const char* extension;
        const char* file;
    } cases[] = {
        {"config/both", "", "config/both"},
        {"config/data", "", "config/data.json"},
        {"config/note", "", "config/note.txt"},
        {"sound/hit", ".wav", "sound/hit.wav"},
        {"sound/hit", ".ogg", "sound/hit"},
        {"config/dir", "", "config/dir.txt"},
        {"config/linked", "", "config/linked.json"},
        {"config/folderlink", "", "config/folderlink.txt"},
        {"config/dangling", "", ""},
        {"config/missing", "", ""},
        {"nowhere/at/all", ".png", ""},
        {"../config/data", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Resolved(c.path, c.extension), c.file) << c.path << " " << c.extension;
}

// Folders are read once per content root: a file written later is found once
// the root is set again, and a new root never answers from the old one.
TEST_F(ResourcesTest, SettingTheRootAgainSeesNewFiles) {
    Write("prefab/early.json");
    EXPECT_EQ(Resolved("prefab/early"), "prefab/early.json");
    EXPECT_EQ(Resolved("prefab/late"), "");
    Write("prefab/late.json", "{}");
    engine::Paths::SetContentDir(root_.string());
    EXPECT_EQ(Resolved("prefab/late"), "prefab/late.json");
    EXPECT_EQ(engine::Resources::LoadText("prefab/late"), "{}");

    const fs::path other = root_ / "other";
    fs::create_directories(other / "prefab");
    engine::Paths::SetContentDir(other.string());
    EXPECT_FALSE(engine::Resources::Exists("prefab/early"));
}
