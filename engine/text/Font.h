// A TrueType/TTC font face on stb_truetype with an on-demand glyph cache.
// Owns the font file bytes (a read-only mapping of a loaded file), the
// per-glyph metrics cache and the glyph atlas it rasterises into. Never
// touches GL; layout and drawing live elsewhere.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/GlyphAtlas.h"

namespace engine {

// A rasterised glyph at one pixel size. Box offsets are in raster pixels from
// the pen on the baseline, y up.
struct GlyphBitmap {
    float left = 0, bottom = 0, right = 0, top = 0;
    AtlasRegion region;  // invalid for blanks (space, tab)
};

class Font {
public:
    static constexpr int kMaxPixelSize = 256;

    // Face `faceIndex` of a .ttf/.ttc file; nullptr with a log line on failure.
    static std::unique_ptr<Font> LoadFile(const std::string& path, int faceIndex = 0,
                                          int atlasPageSize = 1024, int maxPages = 8);
    static std::unique_ptr<Font> FromMemory(std::vector<uint8_t> data, int faceIndex = 0,
                                            int atlasPageSize = 1024, int maxPages = 8);
    // LS_FONT, then the path given to SetDefaultPath, then the usual system
    // places of WenQuanYi Micro Hei. Empty when none exists.
    static std::string FindDefaultPath();
    static void SetDefaultPath(const std::string& path);
    // The shared UI font, loaded on first use; nullptr if no font was found.
    static Font* Default();

    ~Font();

    // Metrics for an em size in any unit (they scale linearly).
    float Ascent(float size) const;    // above the baseline, positive
    float Descent(float size) const;   // below the baseline, negative
    float LineHeight(float size) const;
    float Advance(char32_t cp, float size);
    bool HasGlyph(char32_t cp);

    // Rasterises (once) the glyph of `cp` at `pixelSize` px per em.
    const GlyphBitmap& Glyph(char32_t cp, int pixelSize);

    // Changes when the atlas was started over; meshes built under an older
    // generation point at glyphs that are gone and must be rebuilt.
    uint32_t generation() const { return m_generation; }

    GlyphAtlas& atlas() { return m_atlas; }
    const GlyphAtlas& atlas() const { return m_atlas; }

private:
    struct Impl;
    struct CodeInfo {
        int glyph;
        int advance;  // font units
    };
    Font(std::unique_ptr<Impl> impl, int pageSize, int maxPages);
    static std::unique_ptr<Font> FromImpl(std::unique_ptr<Impl> impl, int faceIndex, int atlasPageSize,
                                          int maxPages);
    const CodeInfo& Lookup(char32_t cp);

    std::unique_ptr<Impl> m_impl;
    GlyphAtlas m_atlas;
    std::unordered_map<char32_t, CodeInfo> m_codes;
    std::unordered_map<uint64_t, GlyphBitmap> m_bitmaps;
    std::vector<uint8_t> m_scratch;
    float m_ascent = 0, m_descent = 0, m_lineGap = 0;  // font units
    float m_unitsPerEm = 1;
    uint32_t m_generation = 0;
};

}  // namespace engine
