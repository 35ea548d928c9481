// Compares a screenshot with its stored golden image under a per-pixel
// tolerance. Software GL (Mesa's llvmpipe) and drivers differ in the last
// bits of blending and text edges, so a pixel counts as different only past
// `tolerance` on some channel, and the images match while the share of such
// pixels stays at or below `maxShare`. A moved label, a missing glyph or a
// changed colour changes far more pixels than that.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/PngFile.h"

struct CompareLimits {
    int tolerance = 24;      // largest per-channel difference that still counts as equal
    double maxShare = 0.004; // share of pixels allowed past the tolerance
};

struct CompareResult {
    bool match = false;
    std::string why;        // empty on a match
    int64_t differing = 0;  // pixels past the tolerance
    double share = 0;
    int largest = 0;        // largest channel difference seen
    engine::RgbaImage diff; // the golden image dimmed, differing pixels in red
};

CompareResult CompareImages(const engine::RgbaImage& golden, const engine::RgbaImage& actual,
                            const CompareLimits& limits);
