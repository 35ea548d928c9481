// Skyline rectangle packer for the icon atlas build. Owns nothing but its
// skylines; places rectangles on fixed-size pages and opens a new page when
// one is full. Never touches pixels or files.
#pragma once
#include <optional>
#include <vector>

namespace atlas {

struct Placement {
    int page = 0;
    int x = 0;
    int y = 0;
};

class SkylinePacker {
public:
    SkylinePacker(int pageWidth, int pageHeight);

    // Places a w x h rectangle: the lowest fitting spot on any open page,
    // else on a fresh page. Absent when it is larger than a page.
    std::optional<Placement> Insert(int w, int h);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // Height actually used on a page (the tallest column top).
    int usedHeight(int page) const;

private:
    struct Segment {
        int x, y, width;
    };
    struct Page {
        std::vector<Segment> skyline;
        int usedHeight = 0;
    };
    // Best y for a rectangle of width w starting at segment i, or -1.
    int FitAt(const Page& page, size_t i, int w, int h) const;
    bool TryPage(Page& page, int w, int h, Placement& out);
    void Commit(Page& page, size_t i, int x, int y, int w, int h);

    int m_width;
    int m_height;
    std::vector<Page> m_pages;
};

}  // namespace atlas
