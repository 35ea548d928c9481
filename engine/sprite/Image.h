// Decoded RGBA images (PNG and the other formats stb_image reads), for atlas
// pages and any texture the renderer uploads. Owns the pixels it returns;
// never touches the GPU.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
};

// Absent, with one log line naming the file, when it cannot be decoded.
std::optional<Image> LoadImageFile(const std::string& path);
std::optional<Image> DecodeImage(const uint8_t* bytes, size_t size);

}  // namespace engine
