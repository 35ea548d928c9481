// Clips everything below its object to its rectangle, for drawing and for
// hit tests. Axis-aligned clipping (a scissor box in screen pixels); a
// rotated mask clips to its screen bounding box. Owns one flag.
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class Mask : public Component {
public:
    // False hides the mask's own graphic while it still clips.
    bool showMaskGraphic = true;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;
};

}  // namespace engine
