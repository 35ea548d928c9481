/*
 * Checks the image comparison on small made-up pictures: slight noise must match, while moved,
 * recoloured or resized content must not. Each altered picture is compared under the default
 * limits, and the diff image is checked pixel by pixel at known places.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tools/golden/ImageCompare.h"

namespace {

// A 100x50 picture: a grey ground with a white "label" block.
engine::RgbaImage Picture(int labelX = 20) {
    engine::RgbaImage im{100, 50, std::vector<uint8_t>(100 * 50 * 4)};
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            uint8_t* p = &im.pixels[size_t(y * 100 + x) * 4];
            const bool label = x >= labelX && x < labelX + 30 && y >= 10 && y < 20;
            p[0] = p[1] = p[2] = label ? 240 : 60;
            p[3] = 255;
        }
    return im;
}

// Takes the picture by value, so the caller's golden stays unchanged. The callback gets the
// pixel's index and its four RGBA bytes.
engine::RgbaImage Changed(engine::RgbaImage im, const std::function<void(int, uint8_t*)>& change) {
    for (int i = 0; i < im.width * im.height; ++i) change(i, &im.pixels[size_t(i) * 4]);
    return im;
}

}  // namespace

TEST(ImageCompare, RendererNoiseMatchesAndRealChangesDoNot) {
    const engine::RgbaImage golden = Picture();
    struct Case {
        const char* what;
        engine::RgbaImage actual;
        bool match;
    };
    // The noise of 9 levels cannot wrap a byte, as the values are 60 and 240. Every 500th pixel is
    // 10 of 5000, which must pass; the moved label changes 80, which must fail.
    const Case cases[] = {
        {"the same picture", Picture(), true},
        {"every pixel off by a few levels",
         Changed(golden, [](int i, uint8_t* p) { p[i % 3] = uint8_t(p[i % 3] + (i % 2 ? 9 : -9)); }), true},
        {"a handful of edge pixels far off", Changed(golden, [](int i, uint8_t* p) { if (i % 500 == 0) p[1] = 0; }),
         true},
        {"the label moved by four pixels", Picture(24), false},
        {"the ground in another colour", Changed(golden, [](int, uint8_t* p) { p[2] = 160; }), false},
        {"another size", engine::RgbaImage{50, 50, std::vector<uint8_t>(50 * 50 * 4, 60)}, false},
    };
    for (const Case& c : cases) {
        const CompareResult r = CompareImages(golden, c.actual, CompareLimits{});
        EXPECT_EQ(r.match, c.match) << c.what << ": " << r.why;
        // The reason is empty exactly when the pictures match.
        EXPECT_EQ(r.why.empty(), c.match) << c.what;
    }
}

TEST(ImageCompare, TheDiffMarksExactlyTheDifferingPixels) {
    const CompareResult r = CompareImages(Picture(), Picture(24), CompareLimits{});
    ASSERT_FALSE(r.match);
    // The label's four leftmost and four rightmost columns, ten rows each.
    EXPECT_EQ(r.differing, 2 * 4 * 10);
    // Pixel (21, 15) is label in the golden but ground in the moved picture, so the diff paints it
    // red.
    const uint8_t* moved = &r.diff.pixels[size_t(15 * 100 + 21) * 4];
    EXPECT_EQ(moved[0], 255);
    EXPECT_EQ(moved[1], 0);
    // Pixel (5, 40) is ground in both; an equal pixel appears in the diff at a quarter of its
    // brightness, 60 / 4 = 15.
    const uint8_t* same = &r.diff.pixels[size_t(40 * 100 + 5) * 4];
    EXPECT_EQ(same[0], 60 / 4);
}
