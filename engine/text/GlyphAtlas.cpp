/*
 * Packs glyph bitmaps into square pages by laying them left to right on shelves. m_pages and
 * m_packers run in parallel, and AddPage extends both. Add finds a spot through Place, copies the
 * coverage, then widens the page's dirty rows and bumps its version so that a renderer can tell
 * what to upload. Clear drops every page, so regions handed out earlier no longer hold.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kPadding = 1;   // keeps bilinear sampling from bleeding neighbours
constexpr int kSolidSize = 4;
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : m_pageSize(pageSize < 16 ? 16 : pageSize), m_maxPages(maxPages < 1 ? 1 : maxPages) {
    AddPage();
}

void GlyphAtlas::Clear() {
    m_pages.clear();
    m_packers.clear();
    AddPage();
}

void GlyphAtlas::AddPage() {
    Page page;
    page.pixels.assign(static_cast<size_t>(m_pageSize) * m_pageSize, 0);
    for (int y = 0; y < kSolidSize; ++y)
        std::memset(&page.pixels[static_cast<size_t>(y) * m_pageSize], 255, kSolidSize);
    page.version = 1;
    page.dirtyTop = 0;
    page.dirtyBottom = m_pageSize;
    m_pages.push_back(std::move(page));
    Packer packer;
    // The solid block takes the start of the first shelf.
    packer.shelves.push_back({0, kSolidSize + kPadding, kSolidSize + kPadding});
    packer.nextY = kSolidSize + kPadding;
    m_packers.push_back(std::move(packer));
}

void GlyphAtlas::TakeDirtyRows(int pageIndex, int& top, int& bottom) {
    top = bottom = 0;
    if (pageIndex < 0 || pageIndex >= pageCount()) return;
    Page& p = m_pages[pageIndex];
    top = p.dirtyTop;
    bottom = p.dirtyBottom;
    p.dirtyTop = p.dirtyBottom = 0;
}

void GlyphAtlas::SolidUv(float& u, float& v) const {
    // For a 1024 page this is 2/1024, the middle of the 4 by 4 block, where bilinear sampling
    // reads only solid texels.
    u = v = (kSolidSize * 0.5f) / static_cast<float>(m_pageSize);
}

bool GlyphAtlas::Place(Packer& p, int w, int h, int& outX, int& outY) const {
    // Best-fitting existing shelf first: the least height wasted.
    Shelf* best = nullptr;
    for (Shelf& s : p.shelves) {
        if (s.height >= h && s.x + w <= m_pageSize && (!best || s.height < best->height))
            best = &s;
    }
    // A shelf may be about half again as tall as the block: for h = 20, up to 32 is accepted. A
    // taller one is used only when no new shelf fits.
    if (best && best->height <= h + h / 2 + 2) {
        outX = best->x, outY = best->y;
        best->x += w;
        return true;
    }
    if (p.nextY + h <= m_pageSize) {
        // This push can move the shelves and leave best dangling, so the branch returns without
        // using it.
        p.shelves.push_back({p.nextY, h, w});
        outX = 0, outY = p.nextY;
        p.nextY += h;
        return true;
    }
    if (best) {  // a loose fit beats a new page
        outX = best->x, outY = best->y;
        best->x += w;
        return true;
    }
    return false;
}

AtlasRegion GlyphAtlas::Add(int width, int height, const uint8_t* coverage, int stride) {
    AtlasRegion r;
    // Padding goes on the right and bottom only and is not written, so it keeps the zeros from
    // AddPage.
    const int w = width + kPadding, h = height + kPadding;
    if (width < 0 || height < 0 || w > m_pageSize || h > m_pageSize) {
        Log::Warning("Glyph atlas: glyph larger than a page");
        return r;
    }
    int x = 0, y = 0, pageIndex = -1;
    // Only the newest page can have room worth searching for: older ones
    // were full for a glyph of some size, and sizes cluster per label.
    for (int i = static_cast<int>(m_pages.size()) - 1; i >= 0 && i >= pageCount() - 2; --i) {
        if (Place(m_packers[i], w, h, x, y)) {
            pageIndex = i;
            break;
        }
    }
    // The search covers at most the two newest pages, so gaps in older ones stay unused.
    if (pageIndex < 0) {
        if (pageCount() >= m_maxPages) {
            Log::Warning("Glyph atlas: all pages full");
            return r;
        }
        AddPage();
        pageIndex = pageCount() - 1;
        if (!Place(m_packers[pageIndex], w, h, x, y)) return r;
    }
    // Taken only after AddPage, whose push_back can move the pages.
    Page& page = m_pages[pageIndex];
    for (int row = 0; row < height; ++row) {
        std::memcpy(&page.pixels[static_cast<size_t>(y + row) * m_pageSize + x],
                    coverage + static_cast<size_t>(row) * stride, width);
    }
    ++page.version;
    // An empty range is replaced, not merged, or its 0 would stretch the range to the first row.
    // Rows 5 to 20 and then 30 to 41 merge to 5 to 41.
    if (page.dirtyBottom <= page.dirtyTop) {
        page.dirtyTop = y;
        page.dirtyBottom = y + height;
    } else {
        page.dirtyTop = std::min(page.dirtyTop, y);
        page.dirtyBottom = std::max(page.dirtyBottom, y + height);
    }
    r.page = pageIndex;
    r.x = x, r.y = y, r.width = width, r.height = height;
    return r;
}

}  // namespace engine
