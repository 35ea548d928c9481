// Reading PNGs a band of rows at a time: every colour type and depth comes
// out as the same RGBA the whole-image decoder gives, bands arrive in order
// and cover the image once, and broken files are refused by name.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PngFile.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_pngLines;
// The level is ignored, so a line of any level is kept. That lets one test demand silence and
// another exactly one report.
void CapturePngLog(engine::LogLevel, std::string_view line) { g_pngLines.emplace_back(line); }

// One way of storing pixels in a PNG. colorType and bitDepth are libpng's own values and go
// unchanged into png_set_IHDR.
struct Format {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
};

// A w x h image of `f` with distinct values in every pixel and channel.
bool WriteTestPng(const std::string& path, const Format& f, int w, int h) {
    // Uses libpng directly because the engine's WritePng is given only a size and pixel bytes,
    // with no way to ask for a palette, a bit depth or interlacing.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point with a nonzero value, so the cleanup
    // for every later libpng call is here. It must be set before the first call that can fail on
    // the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), f.bitDepth, f.colorType,
                 f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Sixteen entries are what a 4-bit index can reach. Alpha runs from 0 at entry 0 to 15 * 17 =
    // 255 at entry 15, so a reader that drops the tRNS transparency gives different pixels.
    if (f.colorType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(16);
        std::vector<png_byte> alpha(16);
        for (int i = 0; i < 16; ++i) {
            palette[size_t(i)] = {png_byte(i * 16), png_byte(255 - i * 16), png_byte(i * 7)};
            alpha[size_t(i)] = png_byte(i * 17);
        }
        png_set_PLTE(png, info, palette.data(), 16);
        png_set_tRNS(png, info, alpha.data(), 16, nullptr);
    }
    // Writes the chunks that come before the pixels, so the palette and its transparency must
    // already be set.
    png_write_info(png, info);
    // Any byte is a valid 4-bit palette pair; 8-bit palette rows keep to the 16 entries.
    const size_t rowBytes = png_get_rowbytes(png, info);
    // Row length comes from libpng because small depths pack several pixels in a byte: 37 pixels
    // take 19 bytes at 4 bits, 10 bytes at 2 bits, and 296 bytes as 16-bit RGBA.
    std::vector<png_byte> rows(rowBytes * size_t(h));
    // i * 31 alone would repeat every 256 bytes; adding i / 7 shifts the pattern, so rows far
    // apart do not simply look alike.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = f.colorType == PNG_COLOR_TYPE_PALETTE && f.bitDepth == 8 ? png_byte(i % 16) : png_byte(i * 31 + i / 7);
    std::vector<png_bytep> pointers(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) pointers[size_t(y)] = rows.data() + size_t(y) * rowBytes;
    // Takes the whole image as row pointers and makes the Adam7 passes itself, so interlaced files
    // need no code of their own here.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

class PngBands : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("ls_pngbands_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        g_pngLines.clear();
        engine::Log::SetSink(&CapturePngLog);
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        fs::remove_all(dir);
    }
    // Reads `path` in bands, checking they come in order and fit the size.
    bool ReadAll(const std::string& path, int bandRows, std::vector<uint8_t>& out, int& w, int& h) {
        // next is the first row not yet delivered. The size callback allocates the output, and the
        // row callback copies each band to its place, so the size has to arrive before any rows.
        int begins = 0, next = 0;
        bool ordered = true;
        const bool ok = engine::ReadPngInBands(
            path, bandRows,
            [&](int width, int height) {
                ++begins;
                w = width, h = height;
                out.assign(size_t(w) * size_t(h) * 4, 0);
                return true;
            },
            [&](int first, int rows, const uint8_t* rgba) {
                // Once false it stays false. A gap, a repeat, an empty band or one past the end
                // breaks it. For 23 rows, bands starting at 0, 5, 10, 15 and 20 pass if the last
                // has 3 rows.
                ordered = ordered && first == next && rows > 0 && first + rows <= h;
                std::copy(rgba, rgba + size_t(rows) * size_t(w) * 4, out.begin() + ptrdiff_t(first) * w * 4);
                next = first + rows;
            });
        // After a failed read the count is compared with itself, which always holds: a broken file
        // may be refused before or after its size is announced. The coverage check on next works
        // the same way.
        EXPECT_EQ(begins, ok ? 1 : begins);
        EXPECT_TRUE(ordered) << path;
        EXPECT_EQ(next, ok ? h : next) << path << ": the bands did not cover the image";
        return ok;
    }
    fs::path dir;
};

}  // namespace

TEST_F(PngBands, EveryFormatReadsAsTheSameRgbaAsTheWholeImageDecoder) {
    // The images are 37 x 23 and read 5 rows at a time: the odd width makes 2-bit and 4-bit rows
    // end inside a byte, and 23 is no multiple of 5, so the last band is short.
    const Format formats[] = {
        {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},   {"rgb8", PNG_COLOR_TYPE_RGB, 8, false},
        {"grey8", PNG_COLOR_TYPE_GRAY, 8, false},        {"greyalpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"palette4", PNG_COLOR_TYPE_PALETTE, 4, false},  {"palette8", PNG_COLOR_TYPE_PALETTE, 8, false},
        {"grey2", PNG_COLOR_TYPE_GRAY, 2, false},        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false},
        {"interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    };
    for (const Format& f : formats) {
        const std::string path = (dir / (std::string(f.name) + ".png")).string();
        ASSERT_TRUE(WriteTestPng(path, f, 37, 23)) << f.name;
        auto whole = engine::ReadImageFile(path);
        ASSERT_TRUE(whole) << f.name;
        std::vector<uint8_t> banded;
        int w = 0, h = 0;
        ASSERT_TRUE(ReadAll(path, 5, banded, w, h)) << f.name;
        EXPECT_EQ(w, 37) << f.name;
        EXPECT_EQ(h, 23) << f.name;
        EXPECT_EQ(banded, whole->pixels) << f.name;
    }
    // Reading good files must not log anything, in either decoder.
    EXPECT_TRUE(g_pngLines.empty());
}

TEST_F(PngBands, BandsLargerThanTheImageAndOfOneRowBothWork) {
    const std::string path = (dir / "small.png").string();
    ASSERT_TRUE(WriteTestPng(path, {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, 8, 3));
    const auto whole = engine::ReadImageFile(path);
    ASSERT_TRUE(whole);
    // For 3 rows these are a band per row, an exact fit, and a band far taller than the image,
    // which must be cut to 3 rows or ReadAll reports it as running past the end.
    for (int band : {1, 3, 1000}) {
        std::vector<uint8_t> out;
        int w = 0, h = 0;
        ASSERT_TRUE(ReadAll(path, band, out, w, h)) << band;
        EXPECT_EQ(out, whole->pixels) << band;
    }
}

TEST_F(PngBands, BrokenOrMissingFilesAreRefusedWithALineNamingThem) {
    const std::string good = (dir / "good.png").string();
    ASSERT_TRUE(WriteTestPng(good, {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, 64, 64));
    std::ifstream in(good, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string cut = (dir / "cut.png").string();
    // The file starts like a real PNG but ends early. The temporary stream closes at the end of
    // the statement, so the bytes are on disk before the read.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    const std::string text = (dir / "text.png").string();
    std::ofstream(text) << "not an image at all";
    for (const std::string& path : {cut, text, (dir / "missing.png").string()}) {
        // Cleared for each path, so the count below belongs to this file alone.
        g_pngLines.clear();
        std::vector<uint8_t> out;
        int w = 0, h = 0;
        EXPECT_FALSE(ReadAll(path, 8, out, w, h)) << path;
        // ASSERT, because the next line reads element 0.
        ASSERT_EQ(g_pngLines.size(), 1u) << path;
        EXPECT_NE(g_pngLines[0].find(path), std::string::npos) << g_pngLines[0];
    }
}

TEST_F(PngBands, ACallerThatRefusesTheSizeGetsNoRows) {
    const std::string path = (dir / "big.png").string();
    ASSERT_TRUE(WriteTestPng(path, {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false}, 16, 16));
    int bands = 0;
    // Refusing the size is the caller's choice and not an error: the call still returns true, but
    // delivers no band.
    EXPECT_TRUE(engine::ReadPngInBands(path, 4, [](int, int) { return false; },
                                       [&](int, int, const uint8_t*) { ++bands; }));
    EXPECT_EQ(bands, 0);
}
