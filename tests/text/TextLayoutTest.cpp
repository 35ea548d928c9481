/*
 * Measures text, wraps it into lines and turns it into glyph quads, all with the real default UI
 * font. Glyph widths therefore depend on the installed font, and the tests avoid fixed numbers:
 * they take line widths from measured strings, or check rules that hold for any font. The wrapping
 * tests rebuild each line from the code point ranges that BreakLines returns. The build tests look
 * at the quads that Build leaves in a mesh.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "engine/text/LineBreak.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

// Aborts when there is no font, because a reference cannot say "none" and ADD_FAILURE alone would
// let the test run on.
Font& TheFont() {
    Font* f = Font::Default();
    if (!f) {
        ADD_FAILURE() << "no UI font: install fonts-wqy-microhei or set LS_FONT";
        std::abort();
    }
    return *f;
}

// Returns the wrapped lines as UTF-8. A TextLine holds just start and end indices into the
// layout's code points, so they are read before the layout is used for another text. Blanks
// dropped at a break lie outside the ranges and do not show up in the strings.
std::vector<std::string> Lines(TextLayout& layout, const std::string& text, float width, float size = 32) {
    TextStyle style;
    style.size = size;
    std::vector<TextLine> lines;
    layout.BreakLines(TheFont(), text, style, width, lines);
    std::vector<std::string> out;
    const auto& cps = layout.codePoints();
    for (const TextLine& l : lines)
        out.push_back(Utf8::Encode(std::vector<char32_t>(cps.begin() + l.start, cps.begin() + l.end)));
    return out;
}

// Width of the text on one line, as no wrap width is passed. It uses a layout of its own, so
// measuring leaves the code points of the layout under test alone. The default size must stay
// equal to the one in Lines, or the cases would wrap at the wrong width.
float Width(const std::string& text, float size = 32) {
    TextLayout layout;
    TextStyle style;
    style.size = size;
    return layout.Measure(TheFont(), text, style).x;
}

struct BreakCase {
    const char* name;
    std::string text;
    // Given as a string so that the cases hold for any font's advances.
    std::string fits;  // the line width is the width of this string
    std::vector<std::string> expected;
};

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, WrapsAtAllowedPoints) {
    const auto& c = GetParam();
    TextLayout layout;
    EXPECT_EQ(Lines(layout, c.text, Width(c.fits)), c.expected) << c.name;
}

// A closing mark that does not fit takes the character before it down rather than hang. At the
// width of "你好" the comma of "你好，世界" may not start a line, so "好，" moves down together and "你"
// stays alone. Hanging is left for lines with nothing to give up: in the column one character
// wide, "败" is alone on its line, so its comma runs past the edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaking,
    ::testing::Values(
        BreakCase{"chinese breaks between any characters", "开始游戏", "开始", {"开始", "游戏"}},
        BreakCase{"comma never starts a line", "你好，世界", "你好", {"你", "好，", "世界"}},
        BreakCase{"full stop pulls the last character down", "我们走吧。", "我们走吧", {"我们走", "吧。"}},
        BreakCase{"opening bracket never ends a line", "他说《三体》", "他说《", {"他说", "《三", "体》"}},
        BreakCase{"closing quote bracket kept with its text", "「开始」游戏", "「开始", {"「开", "始」游", "戏"}},
        BreakCase{"english wraps at spaces", "Start the game", "Start the", {"Start the", "game"}},
        BreakCase{"english word is not split", "Start the game", "Start th", {"Start", "the", "game"}},
        BreakCase{"ascii comma stays on its word", "Gold, diamonds", "diamonds", {"Gold,", "diamonds"}},
        BreakCase{"comma hangs when nothing can move down", "Gold,", "Gold", {"Gold,"}},
        BreakCase{"narrow chinese column hangs its comma", "击败，升级", "击", {"击", "败，", "升", "级"}},
        BreakCase{"overlong word is cut", "WWWWWWW", "WWW", {"WWW", "WWW", "W"}},
        BreakCase{"mixed chinese and latin", "开始游戏 Start", "开始游戏 S", {"开始游戏", "Start"}},
        BreakCase{"latin then chinese breaks between them", "Go开始", "Go开", {"Go开", "始"}},
        BreakCase{"explicit newlines", "a\nb\r\nc", "abc", {"a", "b", "c"}},
        BreakCase{"blank line kept", "a\n\nb", "abc", {"a", "", "b"}},
        BreakCase{"trailing blanks hang", "Hi    there", "there", {"Hi", "there"}}),
    [](const auto& info) {
        // Test names may not hold blanks or punctuation, so each such character becomes an
        // underscore. Two case names that differ just in those would collide.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(LineBreaking, NoWidthMeansNewlinesOnly) {
    TextLayout layout;
    // A width of 0 switches wrapping off, so the blanks inside the text survive too.
    EXPECT_EQ(Lines(layout, "开始游戏 Start the game", 0), std::vector<std::string>{"开始游戏 Start the game"});
}

TEST(LineBreaking, EveryLineFitsAndKeepsTheRules) {
    const std::string text =
        "每一关都有一波又一波的僵尸从四面八方涌来，击败它们获得经验（升级后可以选择新的能力）。Kill zombies, level up!";
    // A break may swallow the blanks around it, so both sides are compared without them.
    const auto strip = [](std::u32string s) {
        std::erase(s, U' ');
        return s;
    };
    TextLayout layout;
    TextStyle style;
    for (float width : {40.f, 100.f, 233.f, 500.f}) {
        std::vector<TextLine> lines;
        layout.BreakLines(TheFont(), text, style, width, lines);
        const std::u32string all(layout.codePoints().begin(), layout.codePoints().end());
        std::u32string joined;
        for (const TextLine& l : lines) {
            // Also guards back() and front() below, which need at least one character.
            ASSERT_GT(l.end, l.start) << "width " << width;
            const std::u32string part = all.substr(l.start, l.end - l.start);
            // A closing mark may run past the width, so a line that ends in one is excused from
            // the width check.
            const bool hangs = LineBreak::IsClosing(part.back());
            // A one-character line has no choice left.
            if (part.size() > 1) {
                if (!hangs) {
                    EXPECT_LE(l.width, width + 0.01f) << "width " << width;
                }
                // The end of the text is no break, so the rule about opening brackets is checked
                // just where another line follows.
                if (l.end < static_cast<int>(all.size())) {
                    EXPECT_FALSE(LineBreak::IsOpening(part.back())) << "width " << width;
                }
            }
            // The first line is left out, since a closing mark there has no earlier line to join.
            if (l.start > 0) {
                EXPECT_FALSE(LineBreak::IsClosing(part.front())) << "width " << width;
            }
            joined += part;
        }
        EXPECT_EQ(strip(joined), strip(all)) << "nothing but blanks may be lost, width " << width;
    }
}

TEST(TextMeasure, GrowsWithSize) {
    TextLayout layout;
    TextStyle style;
    float lastW = 0, lastH = 0, lastWrappedH = 0;
    for (float size : {24.f, 32.f, 44.f, 64.f}) {
        style.size = size;
        const Vec2 m = layout.Measure(TheFont(), "开始游戏 Start", style);
        // Wrapped at 200 units. Its height is checked with GE, as the number of lines depends on
        // the font.
        const Vec2 wrapped = layout.Measure(TheFont(), "开始游戏 Start the game now", style, 200);
        EXPECT_GT(m.x, lastW);
        EXPECT_GT(m.y, lastH);
        EXPECT_GE(wrapped.y, lastWrappedH);
        lastW = m.x, lastH = m.y, lastWrappedH = wrapped.y;
    }
    // Both values are left over from the last turn of the loop, size 64.
    EXPECT_GT(lastWrappedH, lastH) << "at 64 the sentence must need more than one line in 200 units";
}

TEST(TextMeasure, EmptyTextHasNoSize) {
    TextLayout layout;
    const Vec2 m = layout.Measure(TheFont(), "", TextStyle{});
    EXPECT_EQ(m, Vec2(0));
}

TEST(TextBuild, GlyphsAreTexelExactAtTheReferenceScale) {
    // 1920x1080 reference drawn at 1280x720: every glyph quad must cover as
    // many screen pixels as it has texels, or the text blurs.
    const float pixelScale = 1280.f / 1920.f;
    TextLayout layout;
    TextMesh mesh;
    for (float size : {24.f, 32.f, 44.f, 64.f}) {
        TextStyle style;
        style.size = size;
        layout.Build(TheFont(), "开始游戏 Start", style, {0, 0, 1000, 100}, pixelScale, mesh);
        // Four Chinese characters and five letters.
        ASSERT_EQ(mesh.quads.size(), 9u) << "blank draws nothing";
        const float texelsPerUnit = static_cast<float>(TheFont().atlas().pageSize()) * pixelScale;
        for (const GlyphQuad& q : mesh.quads) {
            const float quadPx = (q.max.x - q.min.x) * pixelScale;
            // UVs are fractions of a page, so the page size turns their difference back into
            // texels.
            const float texels = (q.uvMax.x - q.uvMin.x) * static_cast<float>(TheFont().atlas().pageSize());
            EXPECT_NEAR(quadPx, texels, 0.02f * texels + 0.02f) << "size " << size;
        }
        (void)texelsPerUnit;
    }
}

TEST(TextBuild, RasterisedGlyphHasCoverage) {
    const GlyphBitmap& g = TheFont().Glyph(U'开', 32);
    ASSERT_TRUE(g.region.valid());
    const auto& page = TheFont().atlas().page(g.region.page);
    int set = 0;
    for (int y = 0; y < g.region.height; ++y)
        for (int x = 0; x < g.region.width; ++x)
            set += page.pixels[(g.region.y + y) * TheFont().atlas().pageSize() + g.region.x + x] > 128;
    EXPECT_GT(set, 20);
    EXPECT_FALSE(TheFont().Glyph(U' ', 32).region.valid());
}

struct AlignCase {
    HAlign h;
    VAlign v;
    float expectLeft, expectRight;  // where the ink should be, roughly
    float expectBottom, expectTop;
};

// Units grow upwards, so the rect spans y 50 to 350 and x 100 to 500. Top alignment puts the
// block's top at 350, bottom alignment at 50 plus its height, and the middle at 200 plus half its
// height.
TEST(TextBuild, AlignmentPlacesTheBlockInTheRect) {
    const TextRect rect{100, 50, 400, 300};
    TextStyle style;
    style.size = 40;
    TextLayout layout;
    const Vec2 size = layout.Measure(TheFont(), "开始", style);
    const float asc = TheFont().Ascent(40);
    struct C {
        HAlign h;
        VAlign v;
        float left, top;  // expected pen start x and block top
    };
    const C cases[] = {
        {HAlign::Left, VAlign::Top, 100, 350},
        {HAlign::Center, VAlign::Middle, 100 + (400 - size.x) / 2, 50 + (300 + size.y) / 2},
        {HAlign::Right, VAlign::Bottom, 500 - size.x, 50 + size.y},
    };
    TextMesh mesh;
    for (const C& c : cases) {
        style.hAlign = c.h;
        style.vAlign = c.v;
        layout.Build(TheFont(), "开始", style, rect, 1, mesh);
        ASSERT_EQ(mesh.quads.size(), 2u);
        float minX = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const GlyphQuad& q : mesh.quads) {
            minX = std::min(minX, q.min.x);
            maxX = std::max(maxX, q.max.x);
            maxY = std::max(maxY, q.max.y);
        }
        // Ink sits a few units inside the advance box and below the ascent.
        EXPECT_NEAR(minX, c.left, 6) << int(c.h);
        EXPECT_NEAR(maxX, c.left + size.x, 6) << int(c.h);
        // c.top - asc is the baseline. The ink has to rise above it, but by no more than the font
        // size of 40.
        EXPECT_LE(maxY, c.top - asc + 40);
        EXPECT_GT(maxY, c.top - asc) << int(c.v);
    }
}

TEST(TextBuild, ShadowAndOutlineDrawBehindTheFill) {
    TextStyle style;
    style.color = Vec4(1, 1, 0, 1);
    style.outlineWidth = 2;
    style.outlineColor = Vec4(0, 0, 0, 1);
    style.shadowOffset = Vec2(3, -3);
    style.shadowColor = Vec4(0, 0, 1, 0.5f);
    TextLayout layout;
    TextMesh mesh;
    layout.Build(TheFont(), "A", style, {0, 0, 100, 100}, 1, mesh);
    // Quads are painted in the order they are stored, so what must lie behind comes first.
    ASSERT_EQ(mesh.quads.size(), 10u) << "one shadow, eight outline copies, one fill";
    EXPECT_EQ(mesh.quads.front().color, style.shadowColor);
    EXPECT_EQ(mesh.quads[1].color, style.outlineColor);
    EXPECT_EQ(mesh.quads.back().color, style.color);
    const GlyphQuad& fill = mesh.quads.back();
    // The shadow is the same glyph moved by the offset, so its corner differs from the fill's by
    // exactly (3, -3).
    EXPECT_FLOAT_EQ(mesh.quads.front().min.x, fill.min.x + 3);
    EXPECT_FLOAT_EQ(mesh.quads.front().min.y, fill.min.y - 3);
}

}  // namespace
