/*
 * Compares two images pixel by pixel and builds a picture of the differences. Images of unequal
 * size fail at once, leaving that picture empty. Otherwise each pixel is judged by its worst
 * colour channel, and the share of differing pixels decides the match.
 */
#include "tools/golden/ImageCompare.h"

#include <algorithm>
#include <cstdlib>

CompareResult CompareImages(const engine::RgbaImage& golden, const engine::RgbaImage& actual,
                            const CompareLimits& limits) {
    CompareResult r;
    if (golden.width != actual.width || golden.height != actual.height) {
        r.why = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", golden " +
                std::to_string(golden.width) + "x" + std::to_string(golden.height);
        return r;
    }
    const size_t pixels = size_t(golden.width) * size_t(golden.height);
    r.diff = golden;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* g = &golden.pixels[i * 4];
        const uint8_t* a = &actual.pixels[i * 4];
        int worst = 0;
        // Alpha is left out, so a difference in transparency alone doesn't count.
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(g[c]) - int(a[c])));
        r.largest = std::max(r.largest, worst);
        uint8_t* d = &r.diff.pixels[i * 4];
        if (worst > limits.tolerance) {
            ++r.differing;
            d[0] = 255, d[1] = 0, d[2] = 0;
        } else {
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(g[c] / 4);
        }
        d[3] = 255;
    }
    // An image without pixels gets share 0 instead of a division by zero. With maxShare 0.004, 40
    // of 10000 pixels still match and 41 don't.
    r.share = pixels ? double(r.differing) / double(pixels) : 0;
    r.match = r.share <= limits.maxShare;
    if (!r.match)
        r.why = std::to_string(r.differing) + " pixels (" + std::to_string(r.share * 100) +
                "%) differ by more than " + std::to_string(limits.tolerance) + "; at most " +
                std::to_string(limits.maxShare * 100) + "% may";
    return r;
}
