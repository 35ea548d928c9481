// Reads the nominal pixel size of an SVG icon from its root element, so the
// rasteriser can render it at 1x. Text parsing only; never renders.
#pragma once
#include <optional>
#include <string_view>

namespace atlas {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// Size from the root <svg> element's width/height (plain numbers or "px"),
// falling back to the viewBox. Absent when neither gives a positive size.
std::optional<PixelSize> ReadSvgSize(std::string_view svgText);

}  // namespace atlas
