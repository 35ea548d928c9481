/*
 * Thin adapters over the engine's image code: a failed read becomes an empty optional, and a write
 * returns the engine's own result.
 */
#include "tools/atlas/ImageIO.h"

#include "engine/platform/PngFile.h"

namespace atlas {

std::optional<Rgba> ReadPng(const std::string& path) {
    auto img = engine::ReadImageFile(path);
    if (!img) return std::nullopt;
    return Rgba{img->width, img->height, std::move(img->pixels)};
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    return engine::WritePng(path, width, height, rgba.data());
}

}  // namespace atlas
