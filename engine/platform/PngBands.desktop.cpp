#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PngFile.h"

namespace engine {
namespace {

// libpng reports faults by longjmp: everything it may jump over lives in
// this plain struct, and nothing with a destructor is made between the
// setjmp and the last libpng call.
struct Decoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    FILE* file = nullptr;
    char error[200] = "";
};

void OnError(png_structp png, png_const_charp message) {
    auto* d = static_cast<Decoder*>(png_get_error_ptr(png));
    std::snprintf(d->error, sizeof d->error, "%s", message ? message : "cannot decode");
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

void Close(Decoder& d) {
    if (d.png) png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
    if (d.file) std::fclose(d.file);
    d = {};
}

// Any colour type and depth to 8-bit RGBA; returns the interlace passes.
int ToRgba8(png_structp png, png_infop info) {
    const int type = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return passes;
}

bool Fail(const std::string& path, const std::string& why) {
    Log::Error("Image " + path + ": " + why);
    return false;
}

}  // namespace

bool ReadPngInBands(const std::string& path, int bandRows, const PngBandBegin& begin, const PngBand& band) {
    if (bandRows < 1) bandRows = 1;
    Decoder d;
    d.file = std::fopen(path.c_str(), "rb");
    if (!d.file) return Fail(path, "cannot open");
    png_byte sig[8] = {};
    if (std::fread(sig, 1, sizeof sig, d.file) != sizeof sig || png_sig_cmp(sig, 0, sizeof sig) != 0) {
        Close(d);
        return Fail(path, "not a PNG file");
    }
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, OnError, OnWarning);
    d.info = d.png ? png_create_info_struct(d.png) : nullptr;
    if (!d.info) {
        Close(d);
        return Fail(path, "out of memory");
    }
    // Made before the setjmp so a jump never skips a destructor.
    std::vector<png_byte> rows;
    std::vector<png_bytep> pointers;
    int width = 0, height = 0, passes = 1, done = 0;
    bool whole = false;
    if (setjmp(png_jmpbuf(d.png))) {
        const std::string why = d.error;
        Close(d);
        return Fail(path, why);
    }
    png_init_io(d.png, d.file);
    png_set_sig_bytes(d.png, sizeof sig);
    png_read_info(d.png, d.info);
    width = int(png_get_image_width(d.png, d.info));
    height = int(png_get_image_height(d.png, d.info));
    passes = ToRgba8(d.png, d.info);
    if (png_get_rowbytes(d.png, d.info) != size_t(width) * 4) png_error(d.png, "unexpected row size");
    if (!begin(width, height)) {
        // The caller wants no pixels (a size it cannot take).
    } else if (passes > 1) {
        // Interlaced rows are only final after the last pass.
        whole = true;
        rows.resize(size_t(width) * 4 * size_t(height));
        pointers.resize(size_t(height));
        for (int y = 0; y < height; ++y) pointers[size_t(y)] = rows.data() + size_t(y) * size_t(width) * 4;
        png_read_image(d.png, pointers.data());
    } else {
        if (bandRows > height) bandRows = height;
        rows.resize(size_t(width) * 4 * size_t(bandRows));
        while (done < height) {
            const int count = height - done < bandRows ? height - done : bandRows;
            for (int r = 0; r < count; ++r) png_read_row(d.png, rows.data() + size_t(r) * size_t(width) * 4, nullptr);
            band(done, count, rows.data());
            done += count;
        }
    }
    Close(d);
    if (whole) band(0, height, rows.data());
    return true;
}

}  // namespace engine
