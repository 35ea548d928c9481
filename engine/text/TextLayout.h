// Turns a UTF-8 string into positioned glyph quads: size, colour, alignment,
// wrapping inside a width, shadow and outline, plus measuring. Owns only
// reusable scratch buffers, so a steady frame that re-lays text allocates
// nothing. Coordinates are layout units, y up, rect origin bottom-left.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Font;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 32;                  // em size in layout units
    Vec4 color{1, 1, 1, 1};
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = false;                // wrap inside the rect width
    float lineSpacing = 1.0f;         // times the font's line height
    float outlineWidth = 0;           // layout units; 0 draws none
    Vec4 outlineColor{0, 0, 0, 1};
    Vec2 shadowOffset{0, 0};          // zero draws none; y up, so (2, -2) falls below right
    Vec4 shadowColor{0, 0, 0, 0.5f};
};

struct TextRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct GlyphQuad {
    Vec2 min, max;          // layout units
    Vec2 uvMin, uvMax;      // atlas page units, v down
    Vec4 color;
    int page = 0;
    int charIndex = 0;      // code point index into the source string
    bool fill = true;       // false for shadow and outline copies
};

struct TextLine {
    int start = 0, end = 0;  // code point range, trailing blanks excluded
    float width = 0;
};

struct TextMesh {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    Vec2 size{0, 0};          // block width (widest line) and height
    uint32_t fontGeneration = 0;
    void Clear() {
        quads.clear();
        lines.clear();
        size = Vec2(0);
    }
};

class TextLayout {
public:
    // Splits into lines; `maxWidth` <= 0 wraps only at newlines.
    void BreakLines(Font& font, std::string_view text, const TextStyle& style, float maxWidth,
                    std::vector<TextLine>& out);

    // Width of the longest line with no wrapping, and the height of the text
    // wrapped at `wrapWidth` (no wrapping when <= 0).
    Vec2 Measure(Font& font, std::string_view text, const TextStyle& style, float wrapWidth = 0);

    // Lays the text out in `rect`; glyphs rasterise at size x pixelScale px.
    void Build(Font& font, std::string_view text, const TextStyle& style, const TextRect& rect,
               float pixelScale, TextMesh& out);

    // Code points of the text last passed to BreakLines/Build.
    const std::vector<char32_t>& codePoints() const { return m_cps; }

private:
    void BreakDecoded(Font& font, const TextStyle& style, float maxWidth, std::vector<TextLine>& out);
    std::vector<char32_t> m_cps;
    std::vector<TextLine> m_lines;
};

}  // namespace engine
