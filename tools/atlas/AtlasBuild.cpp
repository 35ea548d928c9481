/*
 * Checks icons and their side tables, packs them onto pages and writes the index that says where
 * each sprite lies. ParseBorders and ParseNameList turn text into the inputs of BuildAtlas and
 * collect faults instead of stopping at the first. BuildAtlas sorts by name, validates everything,
 * and only then lets PackGroup place each group and size its pages; Blit runs last, because a page
 * has no pixels until its group is fully packed. Placements are keyed by pointers into the sorted
 * image vector, so it must not be reordered or resized once they are taken.
 */
#include "tools/atlas/AtlasBuild.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "tools/atlas/Packer.h"

namespace atlas {

std::map<std::string, Border> ParseBorders(const std::string& text, const std::string& file,
                                           std::vector<std::string>& errors) {
    std::map<std::string, Border> out;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check reports.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(file + ": not a JSON object of name -> [left, top, right, bottom]");
        return out;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        bool ok = v.is_array() && v.size() == 4;
        // Stops at the first bad element. A number written as 2.0 parses as a float and is
        // refused, even though its value is whole.
        for (size_t i = 0; ok && i < 4; ++i) ok = v[i].is_number_integer() && v[i].get<int>() >= 0;
        if (!ok) {
            errors.push_back(file + ": entry \"" + it.key() +
                             "\" must be four non-negative integers [left, top, right, bottom]");
            continue;
        }
        out[it.key()] = Border{v[0].get<int>(), v[1].get<int>(), v[2].get<int>(), v[3].get<int>()};
    }
    return out;
}

std::vector<std::string> ParseNameList(const std::string& text, const std::string& file,
                                       std::vector<std::string>& errors) {
    std::vector<std::string> names;
    size_t start = 0;
    // `<=` together with `start = end + 1` ends the loop after the last line, with or without a
    // closing newline: for "a\nb" start goes 0, 2, 4 against a size of 3. Skipped lines still
    // count towards lineNo.
    for (int lineNo = 1; start <= text.size(); ++lineNo) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // Only trailing blanks were trimmed, so an indented name, or an indented '#' line, reaches
        // the check below and is reported.
        if (line.empty() || line[0] == '#') continue;
        if (line.find_first_of(" \t/\\") != std::string::npos)
            errors.push_back(file + ":" + std::to_string(lineNo) + ": \"" + line + "\" is not an icon name");
        else
            names.push_back(line);
    }
    return names;
}

namespace {

void Blit(Page& page, const SourceImage& img, int px, int py, int pad) {
    // Copy with the edge pixels stretched outward into the padding.
    for (int y = -pad; y < img.height + pad; ++y) {
        // Clamping repeats the border pixels: with pad 2, rows -2 and -1 both read row 0, and the
        // corners repeat the corner pixel.
        int sy = std::clamp(y, 0, img.height - 1);
        for (int x = -pad; x < img.width + pad; ++x) {
            int sx = std::clamp(x, 0, img.width - 1);
            const uint8_t* src = &img.rgba[(static_cast<size_t>(sy) * img.width + sx) * 4];
            // px and py are the sprite's own corner, already moved in by the padding, so px + x
            // stays inside the packed cell when x is negative.
            uint8_t* dst = &page.rgba[(static_cast<size_t>(py + y) * page.width + (px + x)) * 4];
            std::memcpy(dst, src, 4);
        }
    }
}

// Packs one group on fresh pages appended to `pages`.
void PackGroup(std::vector<const SourceImage*> group, const BuildOptions& opt,
               std::map<const SourceImage*, Placement>& placed, std::vector<Page>& pages) {
    // Tallest first packs skylines tightly; the name breaks ties so the
    // output is the same on every machine.
    std::stable_sort(group.begin(), group.end(), [](const SourceImage* a, const SourceImage* b) {
        // Icons of equal size keep their incoming order, which is by name because BuildAtlas
        // sorted them; an unstable sort would lose that tie-break.
        if (a->height != b->height) return a->height > b->height;
        return a->width > b->width;
    });
    const int firstPage = static_cast<int>(pages.size());
    SkylinePacker packer(opt.pageSize, opt.pageSize);
    for (const SourceImage* img : group) {
        // Dereferenced unchecked: BuildAtlas has already turned away icons with no pixels and
        // those that exceed a page once padded, the cases where Insert returns nothing.
        Placement at = *packer.Insert(img->width + 2 * opt.padding, img->height + 2 * opt.padding);
        // The packer counts its pages from 0, while the index counts across both groups.
        at.page += firstPage;
        placed[img] = at;
    }
    for (int p = 0; p < packer.pageCount(); ++p) {
        Page page;
        page.width = opt.pageSize;
        // A short page is cut to what it holds (GL 3.3 and GLES 3 take any
        // size; rows stay 4-aligned for compressed formats later).
        page.height = std::min(opt.pageSize, (packer.usedHeight(p) + 3) / 4 * 4);
        // Starts fully transparent, so space no sprite covers stays that way. The height was
        // rounded up to a multiple of 4 but capped at the page size: a used height of 34 gives 36.
        page.rgba.assign(static_cast<size_t>(page.width) * page.height * 4, 0);
        pages.push_back(std::move(page));
    }
}

}  // namespace

BuildResult BuildAtlas(std::vector<SourceImage> images, const std::map<std::string, Border>& borders,
                       const BuildOptions& opt) {
    BuildResult result;
    std::sort(images.begin(), images.end(),
              [](const SourceImage& a, const SourceImage& b) { return a.name < b.name; });
    // Sorting has put equal names side by side, so comparing neighbours finds every duplicate.
    for (size_t i = 1; i < images.size(); ++i)
        if (images[i].name == images[i - 1].name)
            result.errors.push_back("two icons are named \"" + images[i].name + "\"");

    std::map<std::string, const SourceImage*> byName;
    for (const auto& img : images) {
        if (img.width <= 0 || img.height <= 0 ||
            img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4)
            result.errors.push_back("icon \"" + img.name + "\" has no valid pixels");
        else if (img.width + 2 * opt.padding > opt.pageSize || img.height + 2 * opt.padding > opt.pageSize)
            result.errors.push_back("icon \"" + img.name + "\" is larger than an atlas page");
        byName[img.name] = &img;
    }
    for (const auto& [name, b] : borders) {
        auto it = byName.find(name);
        if (it == byName.end()) {
            result.errors.push_back("nine-slice borders for \"" + name + "\", which is no icon");
            continue;
        }
        // Insets may meet exactly, leaving no middle, but may not overlap: on a 10 pixel wide
        // icon, left 5 and right 5 pass while 6 and 5 do not.
        if (b.left + b.right > it->second->width || b.top + b.bottom > it->second->height)
            result.errors.push_back("nine-slice borders of \"" + name + "\" are wider than the icon");
    }
    std::set<std::string> first;
    for (const auto& name : opt.packedFirst) {
        if (!byName.count(name))
            result.errors.push_back("\"" + name + "\" is listed to be packed first, but is no icon");
        first.insert(name);
    }
    // All faults are gathered before giving up, so one run reports them together; pages and index
    // are still empty here.
    if (!result.errors.empty()) return result;

    std::vector<const SourceImage*> firstGroup, rest;
    // Walking the sorted images keeps both groups in name order, which PackGroup relies on for
    // ties.
    for (const auto& img : images) (first.count(img.name) ? firstGroup : rest).push_back(&img);
    std::map<const SourceImage*, Placement> placed;
    // Goes first so that its pages get the lowest numbers; the second call uses a new packer and
    // never fills gaps on these pages. An empty group adds no page.
    PackGroup(firstGroup, opt, placed, result.pages);
    PackGroup(rest, opt, placed, result.pages);

    nlohmann::json pages = nlohmann::json::array();
    for (size_t p = 0; p < result.pages.size(); ++p)
        pages.push_back({{"file", opt.pagePrefix + std::to_string(p) + ".png"},
                         {"width", result.pages[p].width},
                         {"height", result.pages[p].height}});
    nlohmann::json sprites = nlohmann::json::array();
    for (const auto& img : images) {
        const Placement& at = placed[&img];
        // The index points at the sprite itself, not its padded cell: a cell at 0,0 with padding 2
        // gives x 2, y 2, and w and h leave the padding out.
        int x = at.x + opt.padding, y = at.y + opt.padding;
        Blit(result.pages[static_cast<size_t>(at.page)], img, x, y, opt.padding);
        nlohmann::json s = {{"name", img.name}, {"page", at.page}, {"x", x}, {"y", y},
                            {"w", img.width}, {"h", img.height}};
        // Sprites without an entry in the table get no "border" key at all.
        if (auto b = borders.find(img.name); b != borders.end())
            s["border"] = {b->second.left, b->second.top, b->second.right, b->second.bottom};
        sprites.push_back(std::move(s));
    }
    result.index = {{"pages", pages}, {"sprites", sprites}};
    return result;
}

}  // namespace atlas
