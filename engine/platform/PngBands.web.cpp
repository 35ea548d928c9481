#include "engine/platform/PngFile.h"

namespace engine {

// The browser build has no libpng; its files are in memory anyway, so the
// page is decoded whole and handed over as one band.
bool ReadPngInBands(const std::string& path, int, const PngBandBegin& begin, const PngBand& band) {
    auto img = ReadImageFile(path);
    if (!img) return false;
    if (begin(img->width, img->height)) band(0, img->height, img->pixels.data());
    return true;
}

}  // namespace engine
