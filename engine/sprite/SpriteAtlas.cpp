/*
 * Reads a JSON index of pages and sprite rectangles, finds sprites by name and hands out page
 * pixels. LoadIndex checks the index completely before it stores anything, and the other methods
 * rely on those checks for page numbers and rectangles. Page images are read on first use and kept
 * until ReleasePageImage or the next load. Pointers from Find and PageImage end with the data
 * behind them, so they must not be held across a reload. Shared loads one atlas on its first call.
 */
#include "engine/sprite/SpriteAtlas.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The contains test must come first, because operator[] on a const object requires the key to
// exist. A number written as 3.0 is a float and is refused.
bool IsInt(const nlohmann::json& o, const char* key) { return o.contains(key) && o[key].is_number_integer(); }

}  // namespace

void SpriteAtlas::Clear() {
    m_sprites.clear();
    m_pages.clear();
    m_byName.clear();
    m_pixels.clear();
    m_pixelsTried.clear();
}

bool SpriteAtlas::LoadFromDir(const std::string& dir) {
    fs::path index = fs::path(dir) / "atlas.json";
    const std::optional<std::string> text = ReadFileText(index.string());
    if (!text) {
        Clear();
        Log::Error("sprite atlas index missing: " + index.string());
        return false;
    }
    return LoadIndex(*text, index.string(), dir);
}

// The old contents go first and new ones are built in locals, so a failed load leaves an empty
// atlas, never a mix of two indexes.
bool SpriteAtlas::LoadIndex(std::string_view text, const std::string& source, const std::string& pageDir) {
    Clear();
    auto fail = [&](const std::string& fault) {
        Clear();
        Log::Error("sprite atlas " + source + ": " + fault);
        return false;
    };
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not valid JSON");
    if (!doc.contains("pages") || !doc["pages"].is_array()) return fail("no \"pages\" list");
    if (!doc.contains("sprites") || !doc["sprites"].is_array()) return fail("no \"sprites\" list");

    std::vector<AtlasPage> pages;
    for (size_t i = 0; i < doc["pages"].size(); ++i) {
        const auto& p = doc["pages"][i];
        if (!p.is_object() || !p.contains("file") || !p["file"].is_string() || !IsInt(p, "width") ||
            !IsInt(p, "height") || p["width"].get<int>() <= 0 || p["height"].get<int>() <= 0)
            return fail("page " + std::to_string(i) + " needs a file and a positive width and height");
        pages.push_back({(fs::path(pageDir) / p["file"].get<std::string>()).string(), p["width"].get<int>(),
                         p["height"].get<int>()});
    }

    std::vector<Sprite> sprites;
    for (size_t i = 0; i < doc["sprites"].size(); ++i) {
        const auto& s = doc["sprites"][i];
        std::string row = "sprite " + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            return fail(row + " has no name");
        Sprite sp;
        sp.name = s["name"].get<std::string>();
        row += " \"" + sp.name + "\"";
        for (const char* key : {"page", "x", "y", "w", "h"})
            if (!IsInt(s, key)) return fail(row + " has no integer \"" + key + "\"");
        sp.page = s["page"].get<int>();
        sp.x = s["x"].get<int>();
        sp.y = s["y"].get<int>();
        sp.width = s["w"].get<int>();
        sp.height = s["h"].get<int>();
        if (sp.page < 0 || sp.page >= static_cast<int>(pages.size())) return fail(row + " is on a page that does not exist");
        const AtlasPage& pg = pages[static_cast<size_t>(sp.page)];
        // A sprite may touch the page edge: on a page 128 wide, x 96 with width 32 ends at 128 and
        // passes, while x 97 ends at 129 and fails.
        if (sp.x < 0 || sp.y < 0 || sp.width <= 0 || sp.height <= 0 || sp.x + sp.width > pg.width ||
            sp.y + sp.height > pg.height)
            return fail(row + " lies outside its page");
        if (s.contains("border")) {
            const auto& b = s["border"];
            bool ok = b.is_array() && b.size() == 4;
            for (size_t k = 0; ok && k < 4; ++k) ok = b[k].is_number_integer() && b[k].get<int>() >= 0;
            if (!ok) return fail(row + " border must be [left, top, right, bottom]");
            sp.border = {b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>()};
            // Opposite borders may use up the whole sprite: at width 20, 10 and 10 pass and leave
            // no middle, while 11 and 10 fail.
            if (sp.border.left + sp.border.right > sp.width || sp.border.top + sp.border.bottom > sp.height)
                return fail(row + " border is wider than the sprite");
        }
        // Page fractions, start corner then end corner: x 32 and width 64 on a page 256 wide give
        // 0.125 and 0.375. The casts prevent integer division, which would round these to 0.
        sp.uv = {static_cast<float>(sp.x) / pg.width, static_cast<float>(sp.y) / pg.height,
                 static_cast<float>(sp.x + sp.width) / pg.width, static_cast<float>(sp.y + sp.height) / pg.height};
        sprites.push_back(std::move(sp));
    }

    m_pages = std::move(pages);
    m_sprites = std::move(sprites);
    // A later sprite with the same name stays in m_sprites but cannot be found by name.
    for (size_t i = 0; i < m_sprites.size(); ++i) m_byName.try_emplace(m_sprites[i].name, i);  // first wins
    m_pixels.resize(m_pages.size());
    m_pixelsTried.assign(m_pages.size(), false);
    return true;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : &m_sprites[it->second];
}

const RgbaImage* SpriteAtlas::PageImage(int page) const {
    if (page < 0 || page >= static_cast<int>(m_pages.size())) return nullptr;
    size_t i = static_cast<size_t>(page);
    if (!m_pixelsTried[i]) {
        // Set before reading, so a page that is missing or has the wrong size is tried and logged
        // once, then stays null until ReleasePageImage clears the flag.
        m_pixelsTried[i] = true;
        auto img = ReadImageFile(m_pages[i].file);
        if (img && (img->width != m_pages[i].width || img->height != m_pages[i].height))
            Log::Error("sprite atlas page " + m_pages[i].file + " does not match the size in its index");
        else if (img)
            m_pixels[i] = std::make_unique<RgbaImage>(std::move(*img));
    }
    return m_pixels[i].get();
}

// Reads the page without filling m_pixels. `begin` is called only when the file's size matches the
// index, and its answer is kept in `taken`: the result is true only if `begin` accepted and the
// read succeeded.
bool SpriteAtlas::ReadPageInBands(int page, int bandRows, const PngBandBegin& begin, const PngBand& band) const {
    if (page < 0 || page >= static_cast<int>(m_pages.size())) return false;
    const AtlasPage& p = m_pages[static_cast<size_t>(page)];
    bool taken = false;
    const bool read = ReadPngInBands(p.file, bandRows, [&](int w, int h) {
        if (w != p.width || h != p.height) {
            Log::Error("sprite atlas page " + p.file + " does not match the size in its index");
            return false;
        }
        return taken = begin(w, h);
    }, band);
    return read && taken;
}

// Frees the pixels, so pointers from PageImage for this page become invalid. Clearing the tried
// flag lets the next request read the file again, even after a failure.
void SpriteAtlas::ReleasePageImage(int page) const {
    if (page < 0 || page >= static_cast<int>(m_pages.size())) return;
    m_pixels[static_cast<size_t>(page)].reset();
    m_pixelsTried[static_cast<size_t>(page)] = false;
}

std::optional<RgbaImage> SpriteAtlas::CopyPixels(const Sprite& sp) const {
    const RgbaImage* page = PageImage(sp.page);
    if (!page) return std::nullopt;
    RgbaImage out;
    out.width = sp.width;
    out.height = sp.height;
    out.pixels.resize(static_cast<size_t>(sp.width) * sp.height * 4);
    // Copies row by row, since a sprite's rows lie a whole page width apart. For x 2, y 3 on a
    // page 8 wide, the first row starts at pixel 26, byte 104.
    for (int y = 0; y < sp.height; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * sp.width * 4],
                    &page->pixels[(static_cast<size_t>(sp.y + y) * page->width + sp.x) * 4],
                    static_cast<size_t>(sp.width) * 4);
    return out;
}

std::string SpriteAtlas::DefaultDir() {
    std::vector<std::string> candidates;
    if (const char* env = std::getenv("LS_ATLAS_DIR"); env && *env) candidates.push_back(env);
    candidates.push_back((fs::path(Paths::ContentDir()) / "atlas").string());
#ifdef LS_GENERATED_ATLAS_DIR
    candidates.push_back(LS_GENERATED_ATLAS_DIR);
#endif
    // Passing an error code keeps an unreadable candidate from throwing; it just counts as having
    // no index. A set LS_ATLAS_DIR without atlas.json therefore falls through to the next folder.
    std::error_code ec;
    for (const auto& c : candidates)
        if (fs::is_regular_file(fs::path(c) / "atlas.json", ec)) return c;
    return {};
}

SpriteAtlas& SpriteAtlas::Shared() {
    static SpriteAtlas atlas;
    static bool loaded = false;
    if (!loaded) {
        // Set before the attempt, so a failure is not retried on each call: callers then share an
        // empty atlas in which Find returns nullptr.
        loaded = true;
        std::string dir = DefaultDir();
        if (dir.empty())
            Log::Error("sprite atlas not found: build the icon_atlas target or set LS_ATLAS_DIR");
        else
            atlas.LoadFromDir(dir);
    }
    return atlas;
}

}  // namespace engine
