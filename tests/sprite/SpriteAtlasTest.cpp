// Sprite lookup on an atlas index: exact names, first match wins, faults in
// the index are reported once by entry, and pixels come back as drawn.
#include "engine/sprite/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "tools/atlas/AtlasBuild.h"
#include "tools/atlas/ImageIO.h"
#include "tests/LogCapture.h"

namespace fs = std::filesystem;
using engine::SpriteAtlas;

namespace {

// Catches log output so that tests can check what the atlas reports as well as what it returns.
// The lines collect in g_lines, shared by all tests, so SetUp empties it before it installs the
// sink, and TearDown takes the sink away again. The first tests feed index text straight to
// LoadIndex and need no image files. The later ones build a real atlas, write it to a scratch
// folder and load it back, which takes the pixels through the PNG files on the way.
class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_lines.clear();
        engine::Log::SetSink(&Capture);
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }
};

// Holds "coin" twice and "Coin" once, so one index serves the tests for duplicates and for letter
// case. Only "frame" has a border.
const char* kIndex = R"({
  "pages": [{"file": "p0.png", "width": 200, "height": 100}, {"file": "p1.png", "width": 64, "height": 64}],
  "sprites": [
    {"name": "coin", "page": 0, "x": 10, "y": 20, "w": 50, "h": 25},
    {"name": "frame", "page": 1, "x": 0, "y": 0, "w": 64, "h": 32, "border": [4, 5, 6, 7]},
    {"name": "coin", "page": 1, "x": 0, "y": 40, "w": 8, "h": 8},
    {"name": "Coin", "page": 0, "x": 0, "y": 0, "w": 1, "h": 1}
  ]})";

TEST_F(SpriteAtlasTest, FindsByExactNameWithPageRectAndUv) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadIndex(kIndex, "fixture", "dir"));
    const engine::Sprite* coin = atlas.Find("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->page, 0);
    EXPECT_EQ(coin->x, 10);
    EXPECT_EQ(coin->y, 20);
    EXPECT_EQ(coin->width, 50);
    EXPECT_EQ(coin->height, 25);
    // Texture coordinates are pixels divided by the page size, here 200x100: 10 / 200 is 0.05 and
    // 20 / 100 is 0.2. The far corner is (10 + 50) / 200 = 0.3 and (20 + 25) / 100 = 0.45.
    EXPECT_FLOAT_EQ(coin->uv.u0, 0.05f);
    EXPECT_FLOAT_EQ(coin->uv.v0, 0.2f);
    EXPECT_FLOAT_EQ(coin->uv.u1, 0.3f);
    EXPECT_FLOAT_EQ(coin->uv.v1, 0.45f);
    EXPECT_FALSE(coin->border.any());

    const engine::Sprite* frame = atlas.Find("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->border.left, 4);
    EXPECT_EQ(frame->border.top, 5);
    EXPECT_EQ(frame->border.right, 6);
    EXPECT_EQ(frame->border.bottom, 7);
    // The page path is the given folder joined with the file name. No page image was written for
    // this test, so loading an index doesn't depend on the images being there.
    EXPECT_EQ(atlas.pages()[1].file, (fs::path("dir") / "p1.png").string());
}

TEST_F(SpriteAtlasTest, FirstOfTwoSpritesWithOneNameWins) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadIndex(kIndex, "fixture", ""));
    EXPECT_EQ(atlas.sprites().size(), 4u);
    // Compares addresses, not contents: Find hands out a pointer into the atlas's own list, and it
    // must be entry 0 and not the later "coin" on page 1.
    EXPECT_EQ(atlas.Find("coin"), &atlas.sprites()[0]);
}

TEST_F(SpriteAtlasTest, MissingAndNearMissNamesAreAbsent) {
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadIndex(kIndex, "fixture", ""));
    for (const char* name : {"", "coin ", "COIN", "coi", "frames", "ghost"}) EXPECT_EQ(atlas.Find(name), nullptr) << name;
    EXPECT_NE(atlas.Find("Coin"), nullptr);
    // A lookup that finds nothing is a normal answer and leaves no line in the log.
    EXPECT_TRUE(g_lines.empty());
}

TEST_F(SpriteAtlasTest, BrokenIndexIsRefusedWithOneLineNamingTheEntry) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // Each entry breaks one rule. "c" starts at x 6 with width 4 and would end at 10 on a page 8
    // wide, "b" asks for page 1 when only page 0 exists, "d" gives its width as text, and "e" has
    // side borders of 3 + 2 on a width of 4.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"sprites": []})", "no \"pages\""},
        {R"({"pages": []})", "no \"sprites\""},
        {R"({"pages": [{"file": "a.png", "width": 0, "height": 4}], "sprites": []})", "page 0"},
        {R"({"pages": [{"file": "a.png", "width": 8, "height": 8}], "sprites": [{"page": 0}]})", "sprite 0 has no name"},
        {R"({"pages": [{"file": "a.png", "width": 8, "height": 8}],
             "sprites": [{"name": "a", "page": 0, "x": 0, "y": 0, "w": 4, "h": 4},
                         {"name": "b", "page": 1, "x": 0, "y": 0, "w": 4, "h": 4}]})", "sprite 1 \"b\" is on a page"},
        {R"({"pages": [{"file": "a.png", "width": 8, "height": 8}],
             "sprites": [{"name": "c", "page": 0, "x": 6, "y": 0, "w": 4, "h": 4}]})", "\"c\" lies outside"},
        {R"({"pages": [{"file": "a.png", "width": 8, "height": 8}],
             "sprites": [{"name": "d", "page": 0, "x": 0, "y": 0, "w": "4", "h": 4}]})", "\"d\" has no integer \"w\""},
        {R"({"pages": [{"file": "a.png", "width": 8, "height": 8}],
             "sprites": [{"name": "e", "page": 0, "x": 0, "y": 0, "w": 4, "h": 4, "border": [3, 0, 2, 0]}]})",
         "\"e\" border is wider"},
        {R"({"pages": [{"file": "a.png", "width": 8, "height": 8}],
             "sprites": [{"name": "f", "page": 0, "x": 0, "y": 0, "w": 4, "h": 4, "border": [1, 1]}]})",
         "\"f\" border must be"},
    };
    for (const auto& c : cases) {
        g_lines.clear();
        SpriteAtlas atlas;
        // Loads a good index first, so the checks after the refusal prove that its sprites are
        // gone too. The good load must stay silent, because the single line counted below has to
        // come from the broken one.
        ASSERT_TRUE(atlas.LoadIndex(kIndex, "good", ""));
        EXPECT_FALSE(atlas.LoadIndex(c.json, "broken.json", "")) << c.fault;
        ASSERT_EQ(g_lines.size(), 1u) << c.fault;
        EXPECT_NE(g_lines[0].find("broken.json"), std::string::npos) << g_lines[0];
        EXPECT_NE(g_lines[0].find(c.fault), std::string::npos) << g_lines[0];
        // A refused index leaves nothing half-loaded behind.
        EXPECT_TRUE(atlas.empty());
        EXPECT_EQ(atlas.Find("coin"), nullptr);
    }
}

TEST_F(SpriteAtlasTest, MissingFolderLoadsNothingAndSaysWhere) {
    SpriteAtlas atlas;
    EXPECT_FALSE(atlas.LoadFromDir("/nonexistent/atlas-dir"));
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find("/nonexistent/atlas-dir"), std::string::npos);
    EXPECT_EQ(atlas.Find("coin"), nullptr);
}

// Adds a scratch folder to the log capture. The process id in its name keeps test processes that
// run at the same time apart. The base SetUp runs first and the base TearDown last, so the sink is
// in place while the folder exists.
class BuiltAtlasTest : public SpriteAtlasTest {
protected:
    void SetUp() override {
        SpriteAtlasTest::SetUp();
        dir = fs::temp_directory_path() / ("ls_sprite_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        SpriteAtlasTest::TearDown();
    }
    // Saves each page under the name that the index gives it, so pages and index entries must be
    // in the same order. The index is written as it stands, which lets a test alter it beforehand.
    // A failed PNG write leaves this method only, and the calling test goes on.
    void Write(const atlas::BuildResult& r) {
        for (size_t p = 0; p < r.pages.size(); ++p)
            ASSERT_TRUE(atlas::WritePng((dir / r.index["pages"][p]["file"].get<std::string>()).string(),
                                        r.pages[p].width, r.pages[p].height, r.pages[p].rgba));
        std::ofstream(dir / "atlas.json") << r.index.dump();
    }
    fs::path dir;
};

TEST_F(BuiltAtlasTest, PixelsReadBackFromWrittenPagesMatchTheSourceIcons) {
    std::vector<atlas::SourceImage> images;
    for (int i = 0; i < 12; ++i) {
        // Each icon has its own size, from 9x20 to 20x9, so swapped sides would be noticed. The
        // colour steps stay within a byte: the largest x or y is 19, giving 190. From icon 1 on,
        // alpha is below 255, so a step that multiplied colour by alpha would change the bytes.
        atlas::SourceImage img{"icon" + std::to_string(i), 9 + i, 20 - i, {}};
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                img.rgba.insert(img.rgba.end(), {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10),
                                                 static_cast<uint8_t>(i * 20), static_cast<uint8_t>(255 - i)});
        images.push_back(img);
    }
    atlas::BuildOptions opt;
    opt.pageSize = 64;  // small pages force a second one
    auto built = atlas::BuildAtlas(images, {}, opt);
    ASSERT_TRUE(built.errors.empty());
    ASSERT_GT(built.pages.size(), 1u);
    Write(built);

    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadFromDir(dir.string()));
    for (const auto& src : images) {
        const engine::Sprite* s = atlas.Find(src.name);
        ASSERT_NE(s, nullptr) << src.name;
        auto pixels = atlas.CopyPixels(*s);
        ASSERT_TRUE(pixels) << src.name;
        EXPECT_EQ(pixels->width, src.width);
        EXPECT_EQ(pixels->height, src.height);
        EXPECT_EQ(pixels->pixels, src.rgba) << src.name;
    }
}

TEST_F(BuiltAtlasTest, PagesReadInBandsMatchTheWholePage) {
    std::vector<atlas::SourceImage> images;
    for (int i = 0; i < 6; ++i) {
        atlas::SourceImage img{"icon" + std::to_string(i), 20, 17, {}};
        // The first byte wraps after 255 while there are 340 pixels, and p / 3 tells the repeats
        // apart: pixels 0 and 256 both start with 0 but go on with 0 and 85.
        for (int p = 0; p < img.width * img.height; ++p)
            img.rgba.insert(img.rgba.end(), {uint8_t(p), uint8_t(p / 3), uint8_t(i * 40), uint8_t(200 + i)});
        images.push_back(img);
    }
    atlas::BuildOptions opt;
    opt.pageSize = 64;
    auto built = atlas::BuildAtlas(images, {}, opt);
    ASSERT_TRUE(built.errors.empty());
    Write(built);
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadFromDir(dir.string()));
    for (int page = 0; page < int(atlas.pages().size()); ++page) {
        std::vector<uint8_t> banded;
        int width = 0;
        // The first callback learns the page size before any pixels arrive and makes room for
        // them; returning true lets the reading go on. The second copies each band to its place: a
        // band starting at row 14 of a page 64 wide goes to byte 14 * 64 * 4 = 3584. Here 7 is the
        // band height asked for.
        ASSERT_TRUE(atlas.ReadPageInBands(page, 7, [&](int w, int h) {
            width = w;
            banded.assign(size_t(w) * size_t(h) * 4, 0);
            return true;
        }, [&](int first, int rows, const uint8_t* rgba) {
            std::copy(rgba, rgba + size_t(rows) * size_t(width) * 4, banded.begin() + ptrdiff_t(first) * width * 4);
        }));
        const engine::RgbaImage* whole = atlas.PageImage(page);
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(banded, whole->pixels) << "page " << page;
    }
    EXPECT_TRUE(g_lines.empty());
}

TEST_F(BuiltAtlasTest, PageWhoseSizeDisagreesWithTheIndexIsRefused) {
    auto built = atlas::BuildAtlas({atlas::SourceImage{"dot", 1, 1, {1, 2, 3, 4}}}, {}, atlas::BuildOptions{});
    ASSERT_TRUE(built.errors.empty());
    // Only the index is changed, so the PNG keeps its true height. Loading still succeeds, and the
    // mismatch comes to light when the page's pixels are asked for.
    built.index["pages"][0]["height"] = built.pages[0].height * 2;
    Write(built);
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadFromDir(dir.string()));
    EXPECT_EQ(atlas.PageImage(0), nullptr);
    EXPECT_FALSE(atlas.CopyPixels(*atlas.Find("dot")));
    // A page number beyond the list gives null as well.
    EXPECT_EQ(atlas.PageImage(5), nullptr);
    int rows = 0;
    // Drops what the calls above may have logged, so the one line expected belongs to the banded
    // read.
    g_lines.clear();
    // The size callback agrees to go on, so the refusal comes from the atlas itself, and no band
    // may be delivered before it.
    EXPECT_FALSE(atlas.ReadPageInBands(0, 8, [](int, int) { return true; }, [&](int, int, const uint8_t*) { ++rows; }));
    EXPECT_EQ(rows, 0);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_NE(g_lines[0].find("does not match the size"), std::string::npos);
}

}  // namespace
