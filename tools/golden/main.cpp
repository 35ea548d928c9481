// golden_compare GOLDEN.png ACTUAL.png [DIFF.png]: exit 0 when the screenshot
// matches its golden image (ImageCompare.h), 1 when not (the reason on
// stderr and the differing pixels in DIFF.png), 2 when an image cannot be read.
#include <cstdio>

#include "tools/golden/ImageCompare.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: golden_compare GOLDEN.png ACTUAL.png [DIFF.png]\n");
        return 2;
    }
    const auto golden = engine::ReadImageFile(argv[1]);
    const auto actual = engine::ReadImageFile(argv[2]);
    if (!golden || !actual) return 2;
    const CompareResult r = CompareImages(*golden, *actual, CompareLimits{});
    std::printf("%s: %lld pixels past the tolerance (%.3f%%), largest channel difference %d\n", argv[2],
                (long long)r.differing, r.share * 100, r.largest);
    if (r.match) return 0;
    std::fprintf(stderr, "%s does not match %s: %s\n", argv[2], argv[1], r.why.c_str());
    if (argc > 3 && !r.diff.pixels.empty())
        engine::WritePng(argv[3], r.diff.width, r.diff.height, r.diff.pixels.data());
    return 1;
}
