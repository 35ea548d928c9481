/*
 * Breaks decoded text into lines and places a textured quad per visible glyph, plus copies for
 * shadow and outline. BreakLines, Measure and Build each decode into m_cps; line ranges and
 * charIndex are indices into it, so they match codePoints only until the next call. BreakDecoded
 * does the splitting for all three, with advances from Font and rules from LineBreak. Build then
 * finds the block's top edge and walks the lines once per layer.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/LineBreak.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {
constexpr float kFit = 0.001f;  // rounding slack so text measured at a width fits in it
}

void TextLayout::BreakLines(Font& font, std::string_view text, const TextStyle& style,
                            float maxWidth, std::vector<TextLine>& out) {
    m_cps.clear();
    Utf8::Decode(text, m_cps);
    BreakDecoded(font, style, maxWidth, out);
}

void TextLayout::BreakDecoded(Font& font, const TextStyle& style, float maxWidth,
                              std::vector<TextLine>& out) {
    out.clear();
    const int n = static_cast<int>(m_cps.size());
    if (n == 0) return;
    const bool wrap = maxWidth > 0;
    // Trailing blanks are trimmed before the width is summed, so a blank hanging at a wrap does
    // not shift centred or right-aligned text.
    const auto push = [&](int start, int end) {
        TextLine line;
        line.start = start;
        while (end > start && LineBreak::IsSpace(m_cps[end - 1])) --end;
        line.end = end;
        for (int k = start; k < end; ++k) line.width += font.Advance(m_cps[k], style.size);
        out.push_back(line);
    };

    int lineStart = 0;
    int lastBreak = -1;
    float width = 0;
    for (int i = 0; i < n; ++i) {
        const char32_t c = m_cps[i];
        if (LineBreak::IsNewline(c)) {
            // Two newlines in a row push an empty range, which still counts as a line and takes up
            // its height.
            push(lineStart, i);
            if (c == U'\r' && i + 1 < n && m_cps[i + 1] == U'\n') ++i;
            lineStart = i + 1;
            lastBreak = -1;
            width = 0;
            continue;
        }
        if (i > lineStart && LineBreak::CanBreakBetween(m_cps[i - 1], c)) lastBreak = i;
        const float adv = font.Advance(c, style.size);
        // With advances of 10 and a width of 80, "hello world" overflows at the "r": lastBreak is
        // 6, the first line is trimmed to 0..5, and "wo" carries over with width 20. Blanks never
        // trigger a wrap.
        if (wrap && i > lineStart && !LineBreak::IsSpace(c) && width + adv > maxWidth + kFit) {
            int at = lastBreak > lineStart ? lastBreak : i;
            // This also holds when a break is legal right at i. Neither exception below applies
            // then, because CanBreakBetween refuses a closing mark after the gap and an opening
            // one before it.
            if (at == i) {
                // No legal break on this line: a word longer than the line is
                // cut where it overflows, except that closing punctuation hangs
                // past the margin and an opening bracket goes down with its word.
                if (LineBreak::IsClosing(c)) {
                    width += adv;
                    continue;
                }
                // The cut moves back only if something stays on this line; otherwise the line
                // would be empty and lineStart would not advance.
                if (LineBreak::IsOpening(m_cps[i - 1]) && i - 1 > lineStart) at = i - 1;
            }
            push(lineStart, at);
            lineStart = at;
            lastBreak = -1;
            width = 0;
            for (int k = at; k < i; ++k) width += font.Advance(m_cps[k], style.size);
        }
        width += adv;
    }
    // A trailing newline leaves no empty last line: "a\n" is one line.
    if (lineStart < n) push(lineStart, n);
}

Vec2 TextLayout::Measure(Font& font, std::string_view text, const TextStyle& style, float wrapWidth) {
    m_cps.clear();
    Utf8::Decode(text, m_cps);
    BreakDecoded(font, style, 0, m_lines);
    float widest = 0;
    for (const TextLine& l : m_lines) widest = std::max(widest, l.width);
    // The width comes from the unwrapped lines and may exceed wrapWidth; this second pass supplies
    // only the line count.
    if (wrapWidth > 0) BreakDecoded(font, style, wrapWidth, m_lines);
    const float height = static_cast<float>(m_lines.size()) * font.LineHeight(style.size) * style.lineSpacing;
    return {widest, height};
}

void TextLayout::Build(Font& font, std::string_view text, const TextStyle& style, const TextRect& rect,
                       float pixelScale, TextMesh& out) {
    out.Clear();
    // Recorded before any glyph is requested: if a Glyph call below restarts the atlas, quads
    // already emitted point at lost regions, and the older number marks the mesh as out of date.
    out.fontGeneration = font.generation();
    BreakLines(font, text, style, style.wrap ? rect.width : 0, out.lines);
    if (out.lines.empty()) return;

    const float lineHeight = font.LineHeight(style.size) * style.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(out.lines.size());
    float widest = 0;
    for (const TextLine& l : out.lines) widest = std::max(widest, l.width);
    out.size = Vec2(widest, blockHeight);

    // y runs up, so this is the block's upper edge. For a rect of height 100 at y = 0 and a block
    // of 40, it is 100, 70 or 40 for top, middle and bottom.
    float top = rect.y + rect.height;
    if (style.vAlign == VAlign::Middle) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (style.vAlign == VAlign::Bottom) top = rect.y + blockHeight;

    if (pixelScale <= 0) pixelScale = 1;
    // The limits match those in Font::Glyph, so unit is derived from the size really rasterised:
    // size 10.4 at scale 1 gives 10 px and a unit of 1.04.
    const int pixelSize = std::clamp(static_cast<int>(std::lround(style.size * pixelScale)), 1,
                                     Font::kMaxPixelSize);
    // Raster pixels back to layout units; the raster size is rounded, so a
    // glyph is drawn at the size the pen advances by.
    const float unit = style.size / static_cast<float>(pixelSize);
    const float inv = 1.0f / static_cast<float>(font.atlas().pageSize());
    const float ascent = font.Ascent(style.size);

    const bool shadow = style.shadowOffset != Vec2(0) && style.shadowColor.w > 0;
    const bool outline = style.outlineWidth > 0 && style.outlineColor.w > 0;
    // Diagonals use 0.7071 on each axis so that all eight copies lie about outlineWidth away from
    // the glyph's own place.
    static const Vec2 kRing[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                  {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                  {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    const auto emit = [&](const GlyphBitmap& g, Vec2 pen, Vec2 offset, const Vec4& color, int index,
                          bool fill) {
        GlyphQuad q;
        q.min = pen + offset + Vec2(g.left, g.bottom) * unit;
        q.max = pen + offset + Vec2(g.right, g.top) * unit;
        q.uvMin = Vec2(g.region.x, g.region.y) * inv;
        q.uvMax = Vec2(g.region.x + g.region.width, g.region.y + g.region.height) * inv;
        // v runs down the page while y runs up: the top edge samples row region.y.
        std::swap(q.uvMin.y, q.uvMax.y);
        q.color = color;
        q.page = g.region.page;
        q.charIndex = index;
        q.fill = fill;
        out.quads.push_back(q);
    };

    // Back to front: shadow, outline, then the fill, so one pass draws them.
    const int passes = 1 + (shadow ? 1 : 0) + (outline ? 1 : 0);
    for (int pass = 0; pass < passes; ++pass) {
        const bool isShadow = shadow && pass == 0;
        // With both effects, shadow is pass 0, outline 1 and fill 2; with outline alone, outline
        // is 0 and fill 1. A pass covers all lines, so no shadow lands on a neighbour's fill.
        const bool isOutline = outline && pass == passes - 2;
        for (size_t li = 0; li < out.lines.size(); ++li) {
            const TextLine& line = out.lines[li];
            float x = rect.x;
            if (style.hAlign == HAlign::Center) x = rect.x + (rect.width - line.width) * 0.5f;
            if (style.hAlign == HAlign::Right) x = rect.x + rect.width - line.width;
            const float baseline = top - ascent - lineHeight * static_cast<float>(li);
            for (int k = line.start; k < line.end; ++k) {
                const char32_t c = m_cps[k];
                const GlyphBitmap& g = font.Glyph(c, pixelSize);
                // Blanks have no region, yet the pen still moves past them below.
                if (g.region.valid()) {
                    const Vec2 pen(x, baseline);
                    if (isShadow) {
                        emit(g, pen, style.shadowOffset, style.shadowColor, k, false);
                    } else if (isOutline) {
                        for (const Vec2& d : kRing) emit(g, pen, d * style.outlineWidth, style.outlineColor, k, false);
                    } else {
                        emit(g, pen, Vec2(0), style.color, k, true);
                    }
                }
                x += font.Advance(c, style.size);
            }
        }
    }
}

}  // namespace engine
