// RGBA8 images on disk: PNG writing for screenshots and PNG/any-stb-format
// reading for textures. Owns only the pixel vectors it returns; never touches
// the GPU or the window.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, top row first
};

// False (with one log line naming the file) on bad sizes or a write failure.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);
// Absent, with one log line naming the file, when it cannot be read.
std::optional<RgbaImage> ReadImageFile(const std::string& path);
std::optional<RgbaImage> DecodeImageBytes(const uint8_t* bytes, size_t size);

}  // namespace engine
