// RGBA8 images on disk: PNG writing for screenshots, PNG/any-stb-format
// reading for textures, and PNG reading a band of rows at a time for images
// too large to hold whole. Owns only the pixel vectors it returns; never
// touches the GPU or the window.
#pragma once
#include <cstdint>
#include <functional>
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

// Reads a PNG as RGBA8 in bands of at most `bandRows` rows, top first:
// `begin(width, height)` once (returning false stops the read), then
// `band(firstRow, rows, rgba)` with rows * width * 4 bytes that live only for
// the call. Only a band is ever in memory (an interlaced file, which cannot
// be read that way, is decoded whole). False, with one log line naming the
// file and the fault, when it cannot be read; bands already handed over stay.
using PngBandBegin = std::function<bool(int width, int height)>;
using PngBand = std::function<void(int firstRow, int rows, const uint8_t* rgba)>;
bool ReadPngInBands(const std::string& path, int bandRows, const PngBandBegin& begin, const PngBand& band);

}  // namespace engine
