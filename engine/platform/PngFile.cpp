/*
 * Writes and decodes images through stb, with four 8-bit channels per pixel throughout.
 * ReadImageFile and DecodeImageBytes differ in where the bytes come from; both pass stb's buffer
 * to FromStb, which copies it into an RgbaImage. A failed decode is logged and returned as an
 * empty optional.
 */
#include "engine/platform/PngFile.h"

#include <cstring>

#include "engine/core/Log.h"

// Kept file-local so other modules can carry their own stb copies.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Error("WritePng " + path + ": empty image");
        return false;
    }
    // Level 8 keeps screenshots of a 1280x720 frame well under a second.
    stbi_write_png_compression_level = 8;
    // The last argument is the row stride in bytes, so rows must be tightly packed: 1280 pixels
    // take 5120 bytes.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        Log::Error("WritePng " + path + ": cannot write file");
        return false;
    }
    return true;
}

// Takes ownership of data and frees it after the copy. Null means the decode failed, and the
// reason is read before another stb call can replace it.
static std::optional<RgbaImage> FromStb(unsigned char* data, int w, int h, const std::string& what) {
    if (!data) {
        const char* why = stbi_failure_reason();
        Log::Error("Image " + what + ": " + (why ? why : "cannot decode"));
        return std::nullopt;
    }
    RgbaImage img;
    img.width = w;
    img.height = h;
    // Widened before multiplying, since 30000 x 30000 x 4 is 3.6 billion and would overflow an
    // int.
    img.pixels.resize(size_t(w) * size_t(h) * 4);
    std::memcpy(img.pixels.data(), data, img.pixels.size());
    stbi_image_free(data);
    return img;
}

std::optional<RgbaImage> ReadImageFile(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    return FromStb(data, w, h, path);
}

std::optional<RgbaImage> DecodeImageBytes(const uint8_t* bytes, size_t size) {
    // stb takes the length as an int, so the cap of 2^30 bytes keeps the cast below in range.
    if (!bytes || size == 0 || size > size_t(1) << 30) {
        Log::Error("Image <memory>: empty buffer");
        return std::nullopt;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(bytes, int(size), &w, &h, &n, 4);
    return FromStb(data, w, h, "<memory>");
}

}  // namespace engine
