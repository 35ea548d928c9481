#include "tools/atlas/ImageIO.h"

#include "engine/sprite/Image.h"

// Static so the tool's writer can never clash with the screenshot writer.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace atlas {

std::optional<Rgba> ReadPng(const std::string& path) {
    auto img = engine::LoadImageFile(path);
    if (!img) return std::nullopt;
    return Rgba{img->width, img->height, std::move(img->rgba)};
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace atlas
