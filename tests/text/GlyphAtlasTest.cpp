/*
 * Tries the glyph atlas alone, with small square pages and made-up coverage blocks, then the font
 * that fills such an atlas from a real font file. The atlas tests read page pixels, versions and
 * dirty rows directly. The font tests go through Glyph, whose bitmap holds a region: a page index
 * and a rectangle in that page. The tests that need a real font fail, rather than skip, where none
 * is installed.
 */
#include "engine/text/GlyphAtlas.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/TextLayout.h"
#include "tests/core/ResidentPages.h"

using namespace engine;

namespace {
// Treats regions as half open, so neighbours that share just an edge do not overlap: x 0 with
// width 5 against x 5 fails 5 < 0 + 5. Regions on different pages never overlap.
bool Overlap(const AtlasRegion& a, const AtlasRegion& b) {
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}
}  // namespace

TEST(GlyphAtlas, AddsPagesWhenFullAndNeverOverlaps) {
    GlyphAtlas atlas(64, 8);
    std::vector<uint8_t> block(13 * 17, 200);
    std::vector<AtlasRegion> regions;
    for (int i = 0; i < 40; ++i) {
        // Widths run from 5 to 13 and heights from 7 to 17, so the 13 by 17 block is large enough
        // for each size, and its stride stays 13 whatever the width.
        const int w = 5 + i % 9, h = 7 + i % 11;
        const AtlasRegion r = atlas.Add(w, h, block.data(), 13);
        ASSERT_TRUE(r.valid()) << i;
        EXPECT_LE(r.x + r.width, 64);
        EXPECT_LE(r.y + r.height, 64);
        regions.push_back(r);
    }
    // The forty blocks cover 4038 of a page's 4096 texels. The solid corner and the gaps left by
    // packing have to share the other 58, so a second page is needed.
    EXPECT_GT(atlas.pageCount(), 1);
    for (size_t i = 0; i < regions.size(); ++i)
        for (size_t j = i + 1; j < regions.size(); ++j) EXPECT_FALSE(Overlap(regions[i], regions[j])) << i << "," << j;
    // The solid corner survives every write.
    float u, v;
    atlas.SolidUv(u, v);
    for (int p = 0; p < atlas.pageCount(); ++p) {
        // Truncating the scaled UV gives the texel it falls in. The blocks hold 200, so a block
        // written over the corner would show here as 200 instead of 255.
        const int px = static_cast<int>(u * 64), py = static_cast<int>(v * 64);
        EXPECT_EQ(atlas.page(p).pixels[py * 64 + px], 255);
    }
}

TEST(GlyphAtlas, RefusesWhatCannotFit) {
    GlyphAtlas atlas(32, 1);
    std::vector<uint8_t> big(40 * 40, 1);
    EXPECT_FALSE(atlas.Add(40, 10, big.data(), 40).valid());
    std::vector<uint8_t> tile(20 * 20, 1);
    // The first tile leaves 32 - 20 = 12 texels beside and below it, too few for a second one, and
    // the limit of one page rules out another.
    EXPECT_TRUE(atlas.Add(20, 20, tile.data(), 20).valid());
    EXPECT_FALSE(atlas.Add(20, 20, tile.data(), 20).valid()) << "one page only";
}

TEST(GlyphAtlas, CopiesCoverageAndBumpsVersion) {
    GlyphAtlas atlas(64, 2);
    const uint8_t px[6] = {1, 2, 3, 4, 5, 6};
    const uint32_t before = atlas.page(0).version;
    const AtlasRegion r = atlas.Add(3, 2, px, 3);
    ASSERT_TRUE(r.valid());
    EXPECT_GT(atlas.page(0).version, before);
    // Source rows are 3 apart and page rows 64 apart. The third texel of row 0 is px[2] = 3, and
    // the first texel of row 1 is px[3] = 4.
    EXPECT_EQ(atlas.page(0).pixels[r.y * 64 + r.x + 2], 3);
    EXPECT_EQ(atlas.page(0).pixels[(r.y + 1) * 64 + r.x], 4);
}

TEST(FontAtlas, GrowsThenStartsOverWhenEveryPageIsFull) {
    const std::string path = Font::FindDefaultPath();
    ASSERT_FALSE(path.empty()) << "install fonts-wqy-microhei or set LS_FONT";
    // A 128 texel page holds sixteen cells of 32 by 32, so three pages run out long before 200
    // glyphs of that size are drawn.
    auto font = Font::LoadFile(path, 0, 128, 3);
    ASSERT_TRUE(font);
    int pagesSeen = 1;
    for (char32_t c = U'一'; c < U'一' + 200; ++c) {
        font->Glyph(c, 32);
        // Sampled after each glyph, because starting over may lower the page count again before
        // the loop ends.
        pagesSeen = std::max(pagesSeen, font->atlas().pageCount());
    }
    EXPECT_EQ(pagesSeen, 3);
    EXPECT_GT(font->generation(), 0u);
    // After starting over, fresh glyphs are valid again and meshes can tell
    // theirs are stale.
    TextLayout layout;
    TextMesh mesh;
    layout.Build(*font, "开始", TextStyle{}, {0, 0, 500, 100}, 1, mesh);
    EXPECT_EQ(mesh.quads.size(), 2u);
    for (const GlyphQuad& q : mesh.quads) EXPECT_GE(q.page, 0);
}

TEST(FontLoading, MissingOrBrokenFileGivesNoFont) {
    EXPECT_EQ(Font::LoadFile("/nonexistent/font.ttc"), nullptr);
    // The process id keeps test runs going on at the same time from writing and removing each
    // other's file.
    const auto junk = std::filesystem::temp_directory_path() / ("ls_junk_font_" + std::to_string(::getpid()));
    // The stream is a temporary that closes at the end of this statement, so all 4096 bytes are on
    // disk before LoadFile opens the path.
    std::ofstream(junk, std::ios::binary) << std::string(4096, 'A');
    EXPECT_EQ(Font::LoadFile(junk.string()), nullptr);
    std::filesystem::remove(junk);
    EXPECT_EQ(Font::FromMemory(std::vector<uint8_t>(64, 0x41)), nullptr);
    EXPECT_EQ(Font::FromMemory({}), nullptr);
}

TEST(FontLoading, FaceZeroOfTheCollectionHasChineseGlyphs) {
    Font* f = Font::Default();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->HasGlyph(U'开'));
    EXPECT_TRUE(f->HasGlyph(U'S'));
    EXPECT_GT(f->Ascent(32), 0);
    // Descent is measured upwards from the baseline like the ascent, so it comes out negative.
    EXPECT_LT(f->Descent(32), 0);
    EXPECT_GT(f->LineHeight(32), f->Ascent(32));
}

TEST(GlyphAtlas, ReportsOnlyTheRowsWrittenSinceLastAsked) {
    GlyphAtlas atlas(64, 1);
    int top = 0, bottom = 0;
    atlas.TakeDirtyRows(0, top, bottom);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 64) << "a new page is dirty all over";
    // Asking also clears the range, so a second call with no write in between gets an empty one.
    atlas.TakeDirtyRows(0, top, bottom);
    EXPECT_EQ(bottom - top, 0);
    // All zero coverage on purpose: rows count as dirty because they were written, not because
    // their pixels changed.
    const uint8_t px[12] = {};
    const AtlasRegion a = atlas.Add(4, 3, px, 4);
    const AtlasRegion b = atlas.Add(4, 3, px, 4);
    atlas.TakeDirtyRows(0, top, bottom);
    EXPECT_EQ(top, std::min(a.y, b.y));
    EXPECT_EQ(bottom, std::max(a.y, b.y) + 3);
    // The variables still hold the last range, at least 3 rows, so an unknown page has to
    // overwrite them with an empty range.
    atlas.TakeDirtyRows(5, top, bottom);
    EXPECT_EQ(bottom - top, 0) << "no such page";
}

namespace {
// Copies a glyph's rectangle out of its page, row by row, so glyphs from two fonts compare equal
// wherever each atlas placed them. A glyph without a region, such as a blank, gives an empty
// vector.
std::vector<uint8_t> Coverage(const Font& font, const GlyphBitmap& g) {
    std::vector<uint8_t> out;
    if (!g.region.valid()) return out;
    const auto& page = font.atlas().page(g.region.page);
    for (int y = 0; y < g.region.height; ++y)
        for (int x = 0; x < g.region.width; ++x)
            out.push_back(page.pixels[size_t(g.region.y + y) * size_t(font.atlas().pageSize()) + size_t(g.region.x + x)]);
    return out;
}
}  // namespace

// Each new glyph gives the font file's pages back once drawn, so a run keeps
// almost none of the file resident, and later glyphs read the same outlines.
TEST(FontFile, GlyphsDrawnLeaveTheFileAlmostWhollyUnreadAndMatchACopyInMemory) {
    const std::string path = Font::FindDefaultPath();
    ASSERT_FALSE(path.empty()) << "install fonts-wqy-microhei or set LS_FONT";
    auto mapped = Font::LoadFile(path, 0, 1024, 8);
    std::ifstream in(path, std::ios::binary);
    auto copy = Font::FromMemory(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), 0, 1024, 8);
    ASSERT_TRUE(mapped && copy);
    const std::u32string text = U"Last Street 末日街区开始游戏武器基因设置存档退出尸群马上就到我先教你怎么活下去0123456789%";
    for (int size : {18, 32, 48})
        for (char32_t c : text) {
            SCOPED_TRACE(int(c));
            const GlyphBitmap& a = mapped->Glyph(c, size);
            const GlyphBitmap& b = copy->Glyph(c, size);
            EXPECT_EQ(a.left, b.left);
            EXPECT_EQ(a.top, b.top);
            EXPECT_EQ(Coverage(*mapped, a), Coverage(*copy, b));
        }
    // Only what the last glyph read is left: a few windows of pages, not the
    // megabytes of outlines those glyphs came from.
    EXPECT_LT(fixture::ResidentBytesOf(std::filesystem::canonical(path).string()), 512u * 1024);
}
