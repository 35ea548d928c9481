// Single-channel coverage atlas for glyphs, filled on demand. Owns the pixel
// pages (CPU side) and a shelf packer per page; adds a page when one is full.
// Knows nothing of GL: a renderer uploads pages whose version changed.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

struct AtlasRegion {
    int page = -1;
    int x = 0, y = 0, width = 0, height = 0;  // pixels, y down from the page top
    bool valid() const { return page >= 0; }
};

class GlyphAtlas {
public:
    struct Page {
        std::vector<uint8_t> pixels;  // width * height coverage, row 0 at the top
        uint32_t version = 0;         // bumped on every write
        int dirtyTop = 0;             // rows [dirtyTop, dirtyBottom) written since
        int dirtyBottom = 0;          // the last TakeDirtyRows
    };

    // Every page is `pageSize` square. A solid block at the top-left corner of
    // each page lets plain-colour quads batch with the text drawn from it.
    explicit GlyphAtlas(int pageSize = 1024, int maxPages = 16);

    int pageSize() const { return m_pageSize; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const Page& page(int i) const { return m_pages[i]; }

    // Reserves a width x height block (plus padding) and copies `coverage`
    // (row-major, `stride` bytes a row) into it. Invalid region when the
    // glyph is larger than a page or the page limit is reached.
    AtlasRegion Add(int width, int height, const uint8_t* coverage, int stride);

    // The rows written since the last call (empty range: none), for a
    // renderer that re-uploads only what changed.
    void TakeDirtyRows(int page, int& top, int& bottom);

    // Centre of the solid block of `page`, in 0..1 texture units.
    void SolidUv(float& u, float& v) const;

    void Clear();

private:
    struct Shelf {
        int y, height, x;
    };
    struct Packer {
        std::vector<Shelf> shelves;
        int nextY = 0;
    };
    bool Place(Packer& p, int w, int h, int& outX, int& outY) const;
    void AddPage();

    int m_pageSize;
    int m_maxPages;
    std::vector<Page> m_pages;
    std::vector<Packer> m_packers;
};

}  // namespace engine
