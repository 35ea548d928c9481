// The atlas_build program end to end on a scratch folder: real SVGs come out
// at their nominal size, and a missing rasteriser or a sizeless SVG stops the
// build with a message that says what to do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/sprite/SpriteAtlas.h"

namespace fs = std::filesystem;

namespace {

class AtlasTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ls_atlas_tool_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "svg");
    }
    void TearDown() override { fs::remove_all(dir); }

    void Svg(const std::string& name, const std::string& text) { std::ofstream(dir / "svg" / (name + ".svg")) << text; }

    // Runs the tool; returns its exit code and leaves stderr in `err`.
    int Run(const std::string& rsvg) {
        fs::path tool = fs::path(LS_BINARY_DIR) / "tools" / "atlas" / "atlas_build";
        std::string cmd = "'" + tool.string() + "' --svg-dir '" + (dir / "svg").string() + "' --work '" +
                          (dir / "work").string() + "' --out '" + (dir / "out").string() + "' --rsvg '" + rsvg +
                          "' 2>'" + (dir / "err.txt").string() + "' >/dev/null";
        int rc = std::system(cmd.c_str());
        std::ifstream in(dir / "err.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        err = ss.str();
        return rc;
    }

    fs::path dir;
    std::string err;
};

const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="16" viewBox="0 0 24 16">)"
    R"(<rect width="24" height="16" fill="#ff0000"/></svg>)";

TEST_F(AtlasTool, RasterisesAtNominalSizeAndPacksTheIndex) {
    if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert not installed";
    Svg("red box", kSquare);  // a space in the name must survive untouched
    Svg("dot", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><circle cx="4" cy="4" r="4"/></svg>)");
    ASSERT_EQ(Run("rsvg-convert"), 0) << err;

    engine::SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadFromDir((dir / "out").string()));
    const engine::Sprite* box = atlas.Find("red box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->width, 24);
    EXPECT_EQ(box->height, 16);
    auto px = atlas.CopyPixels(*box);
    ASSERT_TRUE(px);
    EXPECT_EQ(px->pixels[0], 255);  // red, opaque
    EXPECT_EQ(px->pixels[1], 0);
    EXPECT_EQ(px->pixels[3], 255);
    ASSERT_NE(atlas.Find("dot"), nullptr);
    EXPECT_EQ(atlas.Find("dot")->width, 8);
}

TEST_F(AtlasTool, MissingRasteriserSaysWhichPackageToInstall) {
    Svg("box", kSquare);
    EXPECT_NE(Run("no-such-rasteriser-here"), 0);
    EXPECT_NE(err.find("librsvg2-bin"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "out" / "atlas.json"));
}

TEST_F(AtlasTool, SvgWithoutASizeIsNamedAndNothingIsWritten) {
    Svg("box", kSquare);
    Svg("nosize", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="4" height="4"/></svg>)");
    EXPECT_NE(Run("rsvg-convert"), 0);
    EXPECT_NE(err.find("nosize.svg"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "out" / "atlas.json"));
}

}  // namespace
