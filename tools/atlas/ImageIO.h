// PNG reading and writing for the atlas tool. Owns no state; reading goes
// through the game's own decoder so both agree on every pixel.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace atlas {

struct Rgba {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

std::optional<Rgba> ReadPng(const std::string& path);
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace atlas
