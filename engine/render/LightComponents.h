// Scene components for the world's light and fog: one DirectionalLight
// (shining along its object's forward axis) with ambient and shadows, and a
// Fog block. RenderScene reads the first live one of each; they draw nothing.
#pragma once
#include "engine/render/Lighting.h"
#include "engine/scene/Component.h"

namespace engine {

class DirectionalLight : public Component {
public:
    Vec3 color{1.f, 0.97f, 0.9f};
    float intensity = 1.f;
    Vec3 ambient{0.38f, 0.4f, 0.45f};
    bool shadows = true;
    float shadowStrength = 0.65f;
    float shadowDistance = 45.f;

    // "direction": [x, y, z] turns the object to shine that way.
    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    // Fills everything but the fog.
    void Apply(Lighting& out) const;
};

class Fog : public Component {
public:
    Vec3 color{0.5f, 0.55f, 0.6f};
    float start = 25.f;
    float end = 90.f;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void Apply(Lighting& out) const;
};

}  // namespace engine
