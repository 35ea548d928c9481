// Scene-wide light and fog settings handed to the renderer each frame: one
// directional light with ambient and an optional shadow map, and linear
// distance fog. Plain data.
#pragma once
#include "engine/core/Math.h"

namespace engine {

struct FogSettings {
    bool enabled = false;
    Vec3 color{0.5f, 0.55f, 0.6f};
    float start = 25.f;  // distance from the camera where fog begins
    float end = 90.f;    // distance where it is total
};

struct Lighting {
    Vec3 direction = Normalized(Vec3(-0.35f, -1.f, 0.45f));  // the way the light travels
    Vec3 color{1.f, 0.97f, 0.9f};
    float intensity = 1.f;
    Vec3 ambient{0.38f, 0.4f, 0.45f};
    bool shadows = true;
    float shadowStrength = 0.65f;  // 1: full darkness in shadow
    float shadowDistance = 45.f;   // how far from the camera shadows reach
    FogSettings fog;
};

}  // namespace engine
