/*
 * Reads light and fog settings from scene data and copies them into a Lighting. Load passes the
 * current values as fallbacks. Each Apply overwrites its own fields, so the last light applied
 * wins, while light and fog can be applied in either order.
 */
#include "engine/render/LightComponents.h"

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void DirectionalLight::Load(const nlohmann::json& props, LoadContext& ctx) {
    // The colour is widened to four parts for GetColor, and the alpha is dropped again.
    color = Vec3(json::GetColor(props, "color", Vec4(color, 1)));
    intensity = json::GetFloat(props, "intensity", intensity);
    ambient = Vec3(json::GetColor(props, "ambient", Vec4(ambient, 1)));
    shadows = json::GetBool(props, "shadows", shadows);
    shadowStrength = Clamp01(json::GetFloat(props, "shadowStrength", shadowStrength));
    shadowDistance = json::GetFloat(props, "shadowDistance", shadowDistance);
    if (props.contains("direction")) {
        // The direction is kept as the transform's rotation, and Apply reads it back from
        // forward(). Within about 8 degrees of vertical, as with (0, -1, 0), +z serves as up,
        // because +y would be almost parallel to it.
        Vec3 d = json::GetVec3(props, "direction", Vec3(0, -1, 0));
        if (glm::dot(d, d) < 1e-8f) ctx.Error("DirectionalLight: direction is zero");
        else
            transform().SetLocalRotation(
                LookRotation(d, std::abs(Normalized(d).y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0)));
    }
}

void DirectionalLight::Apply(Lighting& out) const {
    out.direction = transform().forward();
    out.color = color;
    out.intensity = intensity;
    out.ambient = ambient;
    out.shadows = shadows;
    out.shadowStrength = shadowStrength;
    out.shadowDistance = shadowDistance;
}

void Fog::Load(const nlohmann::json& props, LoadContext& ctx) {
    color = Vec3(json::GetColor(props, "color", Vec4(color, 1)));
    start = json::GetFloat(props, "start", start);
    end = json::GetFloat(props, "end", end);
    // Keeps the fog range positive: start 50 with end 20 becomes 50 to 51.
    if (end <= start) {
        ctx.Error("Fog: end must lie beyond start");
        end = start + 1.f;
    }
}

void Fog::Apply(Lighting& out) const {
    // Applying the component is what turns fog on; nothing here turns it off.
    out.fog.enabled = true;
    out.fog.color = color;
    out.fog.start = start;
    out.fog.end = end;
}

}  // namespace engine
