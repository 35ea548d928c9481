/*
 * Opens a font face through stb_truetype and answers metric and bitmap requests from two caches
 * filled on demand. LoadFile and FromMemory differ in who holds the bytes; both end in FromImpl,
 * which checks the face before a Font exists. Lookup maps a code point to a glyph and an advance
 * in font units, which the public metrics scale by size over units per em. Glyph adds a cache
 * whose entries point into the atlas, so the two are emptied together.
 */
#include "engine/text/Font.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/MappedFile.h"

// The one translation unit that compiles stb_truetype.
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"

namespace engine {

// The stbtt_fontinfo keeps a pointer into the bytes, so they must live as long as it does and must
// not move. Either file or owned holds them, and passing the unique_ptr on leaves the Impl itself
// in place.
struct Font::Impl {
    // A font file is megabytes of which a run reads a few tables and the
    // glyphs it shows: mapped, the rest never costs memory.
    std::unique_ptr<MappedFile> file;
    std::vector<uint8_t> owned;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    stbtt_fontinfo info{};
};

namespace {
std::string& DefaultPathSetting() {
    static std::string path;
    return path;
}

bool FileExists(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return f.good();
}
}  // namespace

std::unique_ptr<Font> Font::LoadFile(const std::string& path, int faceIndex, int atlasPageSize,
                                     int maxPages) {
    std::string why;
    auto impl = std::make_unique<Impl>();
    impl->file = MappedFile::Open(path, &why);
    if (!impl->file) {
        Log::Error("Font: cannot read " + path + " (" + why + ")");
        return nullptr;
    }
    impl->bytes = impl->file->data();
    impl->size = impl->file->size();
    auto font = FromImpl(std::move(impl), faceIndex, atlasPageSize, maxPages);
    if (!font) Log::Error("Font: " + path + " face " + std::to_string(faceIndex) + " is not a usable font");
    return font;
}

std::unique_ptr<Font> Font::FromMemory(std::vector<uint8_t> data, int faceIndex, int atlasPageSize,
                                       int maxPages) {
    auto impl = std::make_unique<Impl>();
    impl->owned = std::move(data);
    impl->bytes = impl->owned.data();
    impl->size = impl->owned.size();
    return FromImpl(std::move(impl), faceIndex, atlasPageSize, maxPages);
}

std::unique_ptr<Font> Font::FromImpl(std::unique_ptr<Impl> impl, int faceIndex, int atlasPageSize, int maxPages) {
    // The stb calls below take a pointer without a length, so a tiny buffer has to be turned away
    // before the first of them.
    if (impl->size < 12 || faceIndex < 0) return nullptr;
    // stb_truetype trusts offsets inside the file; it is only ever fed the
    // system font or one we ship, never player data.
    const int count = stbtt_GetNumberOfFonts(impl->bytes);
    // A plain .ttf counts as one face, so only index 0 gets past this; data with no recognised
    // header counts as none.
    if (count <= faceIndex) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(impl->bytes, faceIndex);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes, offset)) return nullptr;
    return std::unique_ptr<Font>(new Font(std::move(impl), atlasPageSize, maxPages));
}

Font::Font(std::unique_ptr<Impl> impl, int pageSize, int maxPages)
    : m_impl(std::move(impl)), m_atlas(pageSize, maxPages) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&m_impl->info, &ascent, &descent, &gap);
    m_ascent = static_cast<float>(ascent);
    m_descent = static_cast<float>(descent);
    m_lineGap = static_cast<float>(gap);
    // The scale for an em of one pixel is the reciprocal of units per em. With 2048 units, an
    // advance of 1024 at size 32 comes to 1024 * 32 / 2048 = 16. The fallback of 1 keeps later
    // divisions away from zero.
    const float perPixel = stbtt_ScaleForMappingEmToPixels(&m_impl->info, 1.0f);
    m_unitsPerEm = perPixel > 0 ? 1.0f / perPixel : 1.0f;
    m_codes.reserve(512);
    m_bitmaps.reserve(512);
}

// Defined here because destroying m_impl needs the complete Impl, which the header only declares.
Font::~Font() = default;

std::string Font::FindDefaultPath() {
    if (const char* env = std::getenv("LS_FONT"); env && *env) {
        if (FileExists(env)) return env;
        Log::Warning(std::string("Font: LS_FONT names a missing file: ") + env);
    }
    if (!DefaultPathSetting().empty() && FileExists(DefaultPathSetting())) return DefaultPathSetting();
    static const char* kSystem[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
        "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
    };
    for (const char* p : kSystem)
        if (FileExists(p)) return p;
    return {};
}

void Font::SetDefaultPath(const std::string& path) { DefaultPathSetting() = path; }

// The search runs once and a failure is remembered too, so SetDefaultPath affects this font only
// if called before the first use.
Font* Font::Default() {
    static std::unique_ptr<Font> font;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const std::string path = FindDefaultPath();
        if (path.empty())
            Log::Error("Font: no UI font found (install fonts-wqy-microhei or set LS_FONT)");
        else
            font = LoadFile(path, 0);
    }
    return font.get();
}

float Font::Ascent(float size) const { return m_ascent * size / m_unitsPerEm; }
float Font::Descent(float size) const { return m_descent * size / m_unitsPerEm; }
// Descent is negative, so subtracting it adds the part below the baseline: 1900, -500 and a gap of
// 100 make 2500 units.
float Font::LineHeight(float size) const {
    return (m_ascent - m_descent + m_lineGap) * size / m_unitsPerEm;
}

// The reference survives later insertions, since unordered_map does not move its elements and
// nothing here erases from m_codes. A code point the font lacks is cached with glyph 0, which is
// what HasGlyph tests.
const Font::CodeInfo& Font::Lookup(char32_t cp) {
    auto it = m_codes.find(cp);
    if (it != m_codes.end()) return it->second;
    CodeInfo info{};
    info.glyph = stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(cp));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&m_impl->info, info.glyph, &advance, &bearing);
    info.advance = advance;
    // A tab is four spaces wide; the font's own tab glyph is often empty.
    if (cp == U'\t') info.advance = 4 * Lookup(U' ').advance;
    return m_codes.emplace(cp, info).first->second;
}

float Font::Advance(char32_t cp, float size) {
    return static_cast<float>(Lookup(cp).advance) * size / m_unitsPerEm;
}

bool Font::HasGlyph(char32_t cp) { return Lookup(cp).glyph != 0; }

// The returned reference lasts only until a call that restarts the atlas, because that empties
// m_bitmaps; use it before asking for another glyph.
const GlyphBitmap& Font::Glyph(char32_t cp, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > kMaxPixelSize) pixelSize = kMaxPixelSize;
    // Sizes up to 256 fit in the low 16 bits, so two pairs cannot share a key: U+0041 at 32 px
    // gives 0x410020.
    const uint64_t key = (static_cast<uint64_t>(cp) << 16) | static_cast<uint64_t>(pixelSize);
    auto it = m_bitmaps.find(key);
    if (it != m_bitmaps.end()) return it->second;

    const CodeInfo& code = Lookup(cp);
    const float scale = static_cast<float>(pixelSize) / m_unitsPerEm;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&m_impl->info, code.glyph, scale, scale, &x0, &y0, &x1, &y1);
    GlyphBitmap g;
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&m_impl->info, code.glyph)) {
        m_scratch.assign(static_cast<size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&m_impl->info, m_scratch.data(), w, h, w, scale, scale, code.glyph);
        // The outline is read once per glyph and size; reading it mapped the
        // pages around it, which no later frame needs.
        if (m_impl->file) m_impl->file->ReleaseResidentPages();
        g.region = m_atlas.Add(w, h, m_scratch.data(), w);
        // Add needs one pixel of padding, so a side as long as the page can never fit. Testing for
        // that keeps such a glyph from emptying the whole atlas in vain.
        if (!g.region.valid() && w < m_atlas.pageSize() && h < m_atlas.pageSize()) {
            // Every page is full: start the atlas over. Text built before this
            // sees the generation change and lays itself out again.
            Log::Info("Font: glyph atlas full, rebuilding");
            m_atlas.Clear();
            m_bitmaps.clear();
            ++m_generation;
            g.region = m_atlas.Add(w, h, m_scratch.data(), w);
        }
        // stb's box is y down from the baseline.
        g.left = static_cast<float>(x0);
        g.right = static_cast<float>(x1);
        // A box from y0 = -20 to y1 = 5 becomes top 20 and bottom -5.
        g.top = static_cast<float>(-y0);
        g.bottom = static_cast<float>(-y1);
    }
    return m_bitmaps.emplace(key, g).first->second;
}

}  // namespace engine
