#include "engine/sprite/Image.h"

#include "engine/core/Log.h"

// The one stb_image implementation of the game; static so its symbols stay
// inside this file whatever else gets linked.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
std::optional<Image> Wrap(unsigned char* data, int w, int h) {
    if (!data) return std::nullopt;
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}
}  // namespace

std::optional<Image> LoadImageFile(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);  // before w, h are read
    auto img = Wrap(data, w, h);
    if (!img) Log::Error("cannot read image " + path + ": " + stbi_failure_reason());
    return img;
}

std::optional<Image> DecodeImage(const uint8_t* bytes, size_t size) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
    auto img = Wrap(data, w, h);
    if (!img) Log::Error(std::string("cannot decode image: ") + stbi_failure_reason());
    return img;
}

}  // namespace engine
