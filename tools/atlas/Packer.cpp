/*
 * Tracks each page as a skyline: segments from left to right that together span the page width,
 * each holding the first free row of its columns. Insert offers the rectangle to the pages in
 * order; TryPage asks FitAt about every segment and passes the best start to Commit, which raises
 * the skyline. Gaps left beneath a segment are not used again.
 */
#include "tools/atlas/Packer.h"

#include <algorithm>
#include <climits>

namespace atlas {

SkylinePacker::SkylinePacker(int pageWidth, int pageHeight)
    : m_width(pageWidth), m_height(pageHeight) {}

int SkylinePacker::FitAt(const Page& page, size_t i, int w, int h) const {
    int x = page.skyline[i].x;
    if (x + w > m_width) return -1;
    int y = 0;
    int left = w;
    // A rectangle may span several segments and must clear the highest: over tops of 10 and 30 it
    // rests at 30.
    for (size_t j = i; left > 0; ++j) {
        if (j >= page.skyline.size()) return -1;
        y = std::max(y, page.skyline[j].y);
        if (y + h > m_height) return -1;
        left -= page.skyline[j].width;
    }
    return y;
}

bool SkylinePacker::TryPage(Page& page, int w, int h, Placement& out) {
    int bestY = INT_MAX, bestWidth = INT_MAX;
    size_t bestIndex = 0;
    for (size_t i = 0; i < page.skyline.size(); ++i) {
        int y = FitAt(page, i, w, h);
        if (y < 0) continue;
        // Bottom-left rule, ties to the narrowest segment to keep gaps small.
        if (y < bestY || (y == bestY && page.skyline[i].width < bestWidth)) {
            bestY = y;
            bestWidth = page.skyline[i].width;
            bestIndex = i;
        }
    }
    if (bestY == INT_MAX) return false;
    out.x = page.skyline[bestIndex].x;
    out.y = bestY;
    Commit(page, bestIndex, out.x, out.y, w, h);
    return true;
}

void SkylinePacker::Commit(Page& page, size_t i, int x, int y, int w, int h) {
    auto& sky = page.skyline;
    // On a fresh page 100 wide, a 40 x 30 rectangle goes in before the segment {0, 0, 100}; the
    // loop below cuts that one to {40, 0, 60}, so the widths add up to 100 again.
    sky.insert(sky.begin() + static_cast<long>(i), Segment{x, y + h, w});
    // Shrink or drop the segments the new one now covers.
    for (size_t j = i + 1; j < sky.size();) {
        int end = sky[j - 1].x + sky[j - 1].width;
        if (sky[j].x >= end) break;
        int cut = end - sky[j].x;
        if (cut >= sky[j].width) {
            sky.erase(sky.begin() + static_cast<long>(j));
            continue;
        }
        sky[j].x += cut;
        sky[j].width -= cut;
        break;
    }
    // Merge neighbours at the same height.
    for (size_t j = 1; j < sky.size();) {
        // j stays put after a merge, so a run of several equal heights collapses into one segment.
        if (sky[j - 1].y == sky[j].y) {
            sky[j - 1].width += sky[j].width;
            sky.erase(sky.begin() + static_cast<long>(j));
        } else {
            ++j;
        }
    }
    page.usedHeight = std::max(page.usedHeight, y + h);
}

std::optional<Placement> SkylinePacker::Insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > m_width || h > m_height) return std::nullopt;
    Placement p;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (TryPage(m_pages[i], w, h, p)) {
            p.page = static_cast<int>(i);
            return p;
        }
    }
    Page fresh;
    fresh.skyline.push_back(Segment{0, 0, m_width});
    m_pages.push_back(fresh);
    // Cannot fail: the size check above ensures the rectangle fits an empty page.
    TryPage(m_pages.back(), w, h, p);
    p.page = static_cast<int>(m_pages.size()) - 1;
    return p;
}

int SkylinePacker::usedHeight(int page) const {
    if (page < 0 || page >= pageCount()) return 0;
    return m_pages[static_cast<size_t>(page)].usedHeight;
}

}  // namespace atlas
