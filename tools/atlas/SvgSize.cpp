/*
 * Finds an icon's nominal pixel size by scanning the text of its first svg start tag, without
 * parsing the XML. Width and height count only when Pixels accepts both; otherwise the last two
 * viewBox numbers are used, and without those there is no size. Results are rounded to whole
 * pixels.
 */
#include "tools/atlas/SvgSize.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace atlas {
namespace {

// Value of attribute `name` inside one tag's text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Requiring white space before the match keeps "width" from being found inside
        // "stroke-width".
        bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                     tag[at - 1] == '\t' || tag[at - 1] == '\r');
        size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (!startsWord || p >= tag.size() || tag[p] != '=') {
            at += name.size();
            continue;
        }
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return {};
        char quote = tag[p];
        size_t end = tag.find(quote, p + 1);
        if (end == std::string_view::npos) return {};
        return tag.substr(p + 1, end - p - 1);
    }
    return {};
}

// A length in pixels: a number with no unit or "px"; anything else
// (percentages, ems) is not a nominal size.
std::optional<double> Pixels(std::string_view v) {
    if (v.empty()) return std::nullopt;
    // strtod needs a terminated string, which a view into the tag is not.
    std::string s(v);
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    std::string_view unit(end);
    // "24" and "24px" pass; "100%" leaves the unit "%" and is refused. Writing !(d > 0) also turns
    // away NaN.
    if (end == s.c_str() || !(unit.empty() || unit == "px") || !(d > 0)) return std::nullopt;
    return d;
}

}  // namespace

std::optional<PixelSize> ReadSvgSize(std::string_view text) {
    // The character after "<svg" must end the name, so a longer tag name starting the same way is
    // passed over.
    size_t open = text.find("<svg");
    while (open != std::string_view::npos && open + 4 < text.size() &&
           !(text[open + 4] == ' ' || text[open + 4] == '\n' || text[open + 4] == '\t' ||
             text[open + 4] == '\r' || text[open + 4] == '>'))
        open = text.find("<svg", open + 4);
    if (open == std::string_view::npos) return std::nullopt;
    size_t close = text.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view tag = text.substr(open, close - open);

    auto w = Pixels(Attribute(tag, "width"));
    auto h = Pixels(Attribute(tag, "height"));
    // One usable length is not enough: width 24 with height "100%" falls through to the viewBox.
    if (w && h) return PixelSize{static_cast<int>(std::lround(*w)), static_cast<int>(std::lround(*h))};

    std::string box(Attribute(tag, "viewBox"));
    double v[4];
    const char* p = box.c_str();
    for (double& d : v) {
        char* end = nullptr;
        d = std::strtod(p, &end);
        // Nothing was consumed, so there are fewer than four numbers; a missing viewBox also ends
        // here on its first pass.
        if (end == p) return std::nullopt;
        p = end;
        while (*p == ' ' || *p == ',') ++p;
    }
    // The first two numbers are the origin and do not affect the size: "0 0 48 24" gives 48 x 24.
    if (!(v[2] > 0 && v[3] > 0)) return std::nullopt;
    return PixelSize{static_cast<int>(std::lround(v[2])), static_cast<int>(std::lround(v[3]))};
}

}  // namespace atlas
