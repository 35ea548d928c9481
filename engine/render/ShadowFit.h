// Fits the directional light's shadow box around what the camera sees of
// the play area, snapped to whole shadow-map texels so shadows do not crawl
// as the camera follows the hero. Pure maths.
#pragma once
#include "engine/render/CameraView.h"

namespace engine {

// The light's view-projection for a `resolution`-texel square map covering
// the camera's view of the ground plane y = groundY, out to maxDistance.
Mat4 FitShadowBox(const CameraView& camera, const Vec3& lightDirection, float maxDistance, int resolution,
                  float groundY = 0.f);

}  // namespace engine
