// Named sprites on packed atlas pages: the index written by the atlas build
// (atlas.json: pages, and per sprite its page, pixel rect and nine-slice
// border) and the page pixels, decoded on first use. Lookups never throw:
// a missing name is absent. Never talks to the GPU; the renderer uploads pages.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/PngFile.h"

namespace engine {

// Nine-slice insets in pixels of the sprite's own size.
struct SpriteBorder {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any() const { return left || top || right || bottom; }
};

// Texture coordinates on a page; v = 0 is the page image's first (top) row
// as stored, so pages are uploaded without flipping.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct Sprite {
    std::string name;
    int page = 0;
    int x = 0, y = 0;           // top-left pixel on the page
    int width = 0, height = 0;  // native size in pixels
    UvRect uv;
    SpriteBorder border;
};

struct AtlasPage {
    std::string file;  // full path of the page image
    int width = 0;
    int height = 0;
};

class SpriteAtlas {
public:
    SpriteAtlas() = default;
    SpriteAtlas(SpriteAtlas&&) noexcept = default;
    SpriteAtlas& operator=(SpriteAtlas&&) noexcept = default;

    // Reads dir/atlas.json. False, with one log line naming the file, entry
    // and fault, when the index is missing or broken; the atlas is then empty.
    bool LoadFromDir(const std::string& dir);
    // Same from index text; page files are resolved against pageDir.
    bool LoadIndex(std::string_view jsonText, const std::string& sourceName, const std::string& pageDir);
    void Clear();

    // First sprite of that exact name in index order, or null.
    const Sprite* Find(std::string_view name) const;
    const std::vector<Sprite>& sprites() const { return m_sprites; }
    const std::vector<AtlasPage>& pages() const { return m_pages; }
    bool empty() const { return m_sprites.empty(); }

    // Page pixels, decoded once and kept; null (with a log line) when the
    // page cannot be read.
    const RgbaImage* PageImage(int page) const;
    // Frees a page's decoded pixels (once it is on the GPU, say); the next
    // PageImage reads the file again.
    void ReleasePageImage(int page) const;
    // Streams a page's pixels a band of rows at a time without keeping them
    // (see ReadPngInBands), for an upload that never holds the page whole.
    // False, with a log line, when the page is missing, broken or not the
    // size its index says, or when `begin` refused it.
    bool ReadPageInBands(int page, int bandRows, const PngBandBegin& begin, const PngBand& band) const;
    // A copy of one sprite's pixels, for tools and tests.
    std::optional<RgbaImage> CopyPixels(const Sprite& sprite) const;

    // The process-wide game atlas, loaded from DefaultDir() on first use.
    static SpriteAtlas& Shared();
    // Where the game atlas lives: $LS_ATLAS_DIR, else <content>/atlas, else
    // the build tree's generated atlas; the first holding atlas.json.
    static std::string DefaultDir();

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Sprite> m_sprites;
    std::vector<AtlasPage> m_pages;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> m_byName;
    mutable std::vector<std::unique_ptr<RgbaImage>> m_pixels;
    mutable std::vector<bool> m_pixelsTried;
};

}  // namespace engine
