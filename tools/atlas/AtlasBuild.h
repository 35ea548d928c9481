// Turns rasterised icons into atlas pages and the name index the game reads.
// Owns the page pixels it builds; knows nothing about SVG or the rasteriser,
// and never writes files (the tool's main does).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace atlas {

struct SourceImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first
};

// Nine-slice insets in pixels of the sprite's own size.
struct Border {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Page {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct BuildOptions {
    int pageSize = 2048;
    // Each sprite is surrounded by this many pixels copied from its edge so
    // filtering at the rim never reads a neighbour.
    int padding = 2;
    std::string pagePrefix = "atlas_";
    // Icons the first screens draw together (boot, menu, the first level):
    // packed before the rest, on pages of their own, so those screens put
    // only those pages on the GPU. Every name must be an icon.
    std::vector<std::string> packedFirst;
};

struct BuildResult {
    std::vector<Page> pages;
    nlohmann::json index;
    std::vector<std::string> errors;  // empty on success
};

// Side table {"name": [left, top, right, bottom], ...}; faults go to errors,
// each naming the file and the entry.
std::map<std::string, Border> ParseBorders(const std::string& jsonText, const std::string& fileName,
                                           std::vector<std::string>& errors);

// A list of icon names, one a line; blank lines and lines starting with '#'
// are skipped. A line that cannot be a name goes to errors with its number.
std::vector<std::string> ParseNameList(const std::string& text, const std::string& fileName,
                                       std::vector<std::string>& errors);

BuildResult BuildAtlas(std::vector<SourceImage> images, const std::map<std::string, Border>& borders,
                       const BuildOptions& options = {});

}  // namespace atlas
