// The atlas build tool's parts: the skyline packer, SVG size reading and the
// page/index builder, proved on small in-memory fixtures.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tools/atlas/AtlasBuild.h"
#include "tools/atlas/Packer.h"
#include "tools/atlas/SvgSize.h"

namespace {

// Proves the atlas build in layers: rectangles are placed on pages, sizes are read from SVG text,
// and icons become padded pages with a JSON index. The packer tests keep each placement as a Box
// and compare them in pairs. The builder tests make icons in memory, run BuildAtlas and look up
// pixels through the index it returns, so index and pages are checked against each other. Content
// faults come back as error texts, which the tests search for the name of the offending entry. The
// last tests read the two text inputs, the name list and the borders.
struct Box {
    int page, x, y, w, h;
};

// Edges are half-open: on one page a box at x 0 with width 32 and another at x 32 touch but don't
// overlap. Boxes on different pages never do.
bool Overlap(const Box& a, const Box& b) {
    return a.page == b.page && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(SkylinePacker, PlacesManyRectanglesInsidePagesWithoutOverlap) {
    // The fixed seed gives the same boxes on each run with the same standard library, so a failing
    // pair can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(4, 90);
    atlas::SkylinePacker packer(256, 256);
    std::vector<Box> boxes;
    for (int i = 0; i < 300; ++i) {
        int w = side(rng), h = side(rng);
        auto p = packer.Insert(w, h);
        ASSERT_TRUE(p);
        boxes.push_back({p->page, p->x, p->y, w, h});
    }
    // Sides average 47, so 300 boxes cover about 660000 pixels, roughly ten times the 65536 of one
    // page.
    EXPECT_GT(packer.pageCount(), 1);  // 300 boxes cannot fit one 256 page
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        EXPECT_GE(b.x, 0);
        EXPECT_GE(b.y, 0);
        EXPECT_LE(b.x + b.w, 256);
        EXPECT_LE(b.y + b.h, 256);
        // The used height must reach below the lowest box, or a page cut to it would lose pixels.
        EXPECT_LE(b.y + b.h, packer.usedHeight(b.page));
        // Starting at i + 1 compares each pair once and never a box with itself. The assert stops
        // at the first overlap, which keeps the output short.
        for (size_t j = i + 1; j < boxes.size(); ++j) ASSERT_FALSE(Overlap(b, boxes[j])) << i << " and " << j;
    }
}

TEST(SkylinePacker, FillsAPageExactlyWithEqualTiles) {
    atlas::SkylinePacker packer(128, 128);
    // 128 / 32 is 4, so 4 rows of 4 tiles use the page up with no waste, and the 17th tile has to
    // open page 1.
    for (int i = 0; i < 16; ++i) {
        auto p = packer.Insert(32, 32);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->page, 0) << i;
    }
    EXPECT_EQ(packer.Insert(32, 32)->page, 1);
}

TEST(SkylinePacker, RefusesRectanglesLargerThanAPageOrEmpty) {
    atlas::SkylinePacker packer(64, 64);
    EXPECT_FALSE(packer.Insert(65, 10));
    EXPECT_FALSE(packer.Insert(10, 65));
    EXPECT_FALSE(packer.Insert(0, 10));
    // A refused rectangle must not open a page. The 64x64 one after it shows that the limit itself
    // is still accepted.
    EXPECT_EQ(packer.pageCount(), 0);
    EXPECT_TRUE(packer.Insert(64, 64));
}

TEST(ReadSvgSize, TakesWidthAndHeightThenTheViewBox) {
    struct Case {
        const char* svg;
        int w, h;  // 0 = absent
    };
    // Plain numbers and px values count as sizes. A percentage falls back to the viewBox, whose
    // numbers may be split by commas: "0,0,40,20" gives 40 by 20. Units such as em with no
    // viewBox, and a zero width, give no size at all.
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="96">)", 128, 96},
        {R"(<?xml version="1.0"?><svg width='64px' height='32px' viewBox="0 0 8 8">)", 64, 32},
        {R"(<svg viewBox="0 0 256 320" xmlns="http://www.w3.org/2000/svg">)", 256, 320},
        {R"(<svg width="100%" height="100%" viewBox="0,0,40,20">)", 40, 20},
        {R"(<svg stroke-width="4" viewBox="0 0 10 12">)", 10, 12},  // not mistaken for width
        {"<svgfont width=\"5\" height=\"5\"/><svg\nwidth=\"7\"\nheight=\"9\">", 7, 9},
        {R"(<svg width="2em" height="2em">)", 0, 0},
        {R"(<svg width="0" height="10">)", 0, 0},
        {"<html></html>", 0, 0},
    };
    for (const auto& c : cases) {
        auto size = atlas::ReadSvgSize(c.svg);
        if (c.w == 0) {
            EXPECT_FALSE(size) << c.svg;
        } else {
            ASSERT_TRUE(size) << c.svg;
            EXPECT_EQ(size->width, c.w) << c.svg;
            EXPECT_EQ(size->height, c.h) << c.svg;
        }
    }
}

atlas::SourceImage Solid(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    atlas::SourceImage img{name, w, h, {}};
    // Appends four bytes per pixel, row by row, with alpha 255. The builder tests rely on this
    // RGBA order when they compute offsets.
    for (int i = 0; i < w * h; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, 255});
    return img;
}

// Returns the first of the pixel's four bytes. On a page 64 wide, x 3 and y 2 give (2 * 64 + 3) *
// 4 = 524. The coordinates aren't checked, so they must lie on the page, and the pointer lasts
// only as long as the page's pixels.
const uint8_t* Pixel(const atlas::Page& page, int x, int y) {
    return &page.rgba[(static_cast<size_t>(y) * page.width + x) * 4];
}

TEST(BuildAtlas, IndexPointsAtEachIconsPixelsAndPadsWithItsEdge) {
    std::vector<atlas::SourceImage> images = {Solid("red", 10, 6, 255, 0, 0), Solid("green", 4, 12, 0, 255, 0),
                                              Solid("blue", 7, 7, 0, 0, 255)};
    // A two-tone icon shows that pixels land unflipped and unmirrored.
    atlas::SourceImage split = Solid("split", 4, 4, 0, 0, 0);
    // Writes only the red byte of row 0, so an upside-down copy would show it in row 3.
    for (int x = 0; x < 4; ++x) split.rgba[(0 * 4 + x) * 4] = 200;  // top row reddish
    images.push_back(split);

    atlas::BuildOptions opt;
    opt.pageSize = 64;
    auto result = atlas::BuildAtlas(images, {{"red", {2, 1, 3, 1}}}, opt);
    ASSERT_TRUE(result.errors.empty());
    ASSERT_EQ(result.pages.size(), 1u);
    ASSERT_EQ(result.index["sprites"].size(), 4u);

    for (const auto& s : result.index["sprites"]) {
        std::string name = s["name"];
        // Matched by name because the index need not list the icons in input order.
        const auto& src = *std::find_if(images.begin(), images.end(), [&](auto& i) { return i.name == name; });
        const auto& page = result.pages[s["page"].get<size_t>()];
        int x0 = s["x"], y0 = s["y"];
        ASSERT_EQ(s["w"].get<int>(), src.width);
        ASSERT_EQ(s["h"].get<int>(), src.height);
        // Walks past the icon on all sides by the padding. Outside it, clamping picks the nearest
        // edge pixel: x -1 is compared with column 0 and x equal to the width with the last
        // column. Without this repeated edge, filtered drawing could blend in a neighbour's
        // colour.
        for (int y = -opt.padding; y < src.height + opt.padding; ++y)
            for (int x = -opt.padding; x < src.width + opt.padding; ++x) {
                int sx = std::clamp(x, 0, src.width - 1), sy = std::clamp(y, 0, src.height - 1);
                ASSERT_EQ(0, std::memcmp(Pixel(page, x0 + x, y0 + y), &src.rgba[(sy * src.width + sx) * 4], 4))
                    << name << " at " << x << "," << y;
            }
    }
    auto red = std::find_if(result.index["sprites"].begin(), result.index["sprites"].end(),
                            [](auto& s) { return s["name"] == "red"; });
    EXPECT_EQ((*red)["border"], nlohmann::json({2, 1, 3, 1}));
    EXPECT_EQ(result.index["pages"][0]["file"], "atlas_0.png");
    // One row, tallest icon 12 + padding 4: the page is cut to 16, not 64.
    EXPECT_EQ(result.pages[0].height, 16);
}

TEST(BuildAtlas, ReportsContentFaultsByName) {
    struct Case {
        std::vector<atlas::SourceImage> images;
        std::map<std::string, atlas::Border> borders;
        std::string fault;
    };
    // Each case holds a single fault, so exactly one error is expected. The border case has left 3
    // plus right 2, which is 5 on an icon 4 wide, and "huge" is 70 wide on a page of 64.
    const Case cases[] = {
        {{Solid("a", 4, 4, 1, 1, 1), Solid("a", 4, 4, 1, 1, 1)}, {}, "two icons are named \"a\""},
        {{Solid("a", 4, 4, 1, 1, 1)}, {{"ghost", {1, 1, 1, 1}}}, "\"ghost\", which is no icon"},
        {{Solid("a", 4, 4, 1, 1, 1)}, {{"a", {3, 0, 2, 0}}}, "borders of \"a\" are wider"},
        {{Solid("huge", 70, 4, 1, 1, 1)}, {}, "\"huge\" is larger than an atlas page"},
        {{atlas::SourceImage{"empty", 4, 4, {}}}, {}, "\"empty\" has no valid pixels"},
    };
    atlas::BuildOptions opt;
    opt.pageSize = 64;
    for (const auto& c : cases) {
        auto result = atlas::BuildAtlas(c.images, c.borders, opt);
        ASSERT_EQ(result.errors.size(), 1u) << c.fault;
        EXPECT_NE(result.errors[0].find(c.fault), std::string::npos) << result.errors[0];
        // One bad icon is enough to hold back all pages, so a partial atlas can't be used by
        // mistake.
        EXPECT_TRUE(result.pages.empty());
    }
}

TEST(BuildAtlas, IconsPackedFirstShareTheFirstPageAndTheRestStartAFreshOne) {
    // Four 28x28 tiles (32 with padding) fill a 64 page; the two listed
    // first must not end up beside the others even though they would fit.
    std::vector<atlas::SourceImage> images = {Solid("a", 28, 28, 1, 0, 0), Solid("b", 28, 28, 2, 0, 0),
                                              Solid("c", 28, 28, 3, 0, 0), Solid("d", 28, 28, 4, 0, 0)};
    atlas::BuildOptions opt;
    opt.pageSize = 64;
    // Listed against the input order, so the result can't come from the order of the images alone.
    opt.packedFirst = {"d", "b"};
    auto result = atlas::BuildAtlas(images, {}, opt);
    ASSERT_TRUE(result.errors.empty());
    ASSERT_EQ(result.pages.size(), 2u);
    std::map<std::string, int> pageOf;
    for (const auto& s : result.index["sprites"]) pageOf[s["name"]] = s["page"];
    EXPECT_EQ(pageOf, (std::map<std::string, int>{{"a", 1}, {"b", 0}, {"c", 1}, {"d", 0}}));
    // Each page holds one row of two tiles and is cut to it.
    EXPECT_EQ(result.pages[0].height, 32);
    EXPECT_EQ(result.pages[1].height, 32);
    for (const auto& s : result.index["sprites"]) {
        const auto& page = result.pages[s["page"].get<size_t>()];
        // The red value stands for the letter, 1 for "a" up to 4 for "d", so a wrong page or
        // position shows up as another icon's number.
        EXPECT_EQ(Pixel(page, s["x"], s["y"])[0], s["name"].get<std::string>()[0] - 'a' + 1) << s["name"];
    }
}

TEST(BuildAtlas, AnIconListedFirstThatDoesNotExistIsNamed) {
    atlas::BuildOptions opt;
    opt.pageSize = 64;
    opt.packedFirst = {"a", "ghost"};
    auto result = atlas::BuildAtlas({Solid("a", 4, 4, 1, 1, 1)}, {}, opt);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("\"ghost\" is listed to be packed first"), std::string::npos) << result.errors[0];
    EXPECT_TRUE(result.pages.empty());
}

TEST(ParseNameList, SkipsBlanksAndCommentsAndNamesABadLine) {
    std::vector<std::string> errors;
    auto names = atlas::ParseNameList("# menu\nlogo_en\r\n\n  \nbtn_fire  \nbad name\nicons/x\nhud_warning", "first.txt",
                                      errors);
    EXPECT_EQ(names, (std::vector<std::string>{"logo_en", "btn_fire", "hud_warning"}));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("first.txt:6: \"bad name\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("first.txt:7: \"icons/x\""), std::string::npos) << errors[1];
}

TEST(ParseBorders, ReadsGoodEntriesAndNamesEachBadOne) {
    std::vector<std::string> errors;
    auto b = atlas::ParseBorders(R"({"panel": [8, 9, 10, 11], "short": [1, 2], "neg": [1, -1, 1, 1], "text": "x"})",
                                 "borders.json", errors);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b["panel"].left, 8);
    EXPECT_EQ(b["panel"].top, 9);
    EXPECT_EQ(b["panel"].right, 10);
    EXPECT_EQ(b["panel"].bottom, 11);
    ASSERT_EQ(errors.size(), 3u);
    // Searches all errors for each name, so the order in which they are reported doesn't matter.
    for (const char* name : {"\"neg\"", "\"short\"", "\"text\""})
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](auto& e) {
            return e.find(name) != std::string::npos && e.find("borders.json") != std::string::npos;
        })) << name;

    // Cleared so that the count below belongs to the second call only. A document that isn't an
    // object gives one error for the whole.
    errors.clear();
    atlas::ParseBorders("[1,2]", "borders.json", errors);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
