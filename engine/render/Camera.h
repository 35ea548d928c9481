// Scene component for a perspective camera on its object's transform:
// field of view, clip planes, clear colour, culling mask and draw order,
// with the world/screen conversions the game uses. The main camera is the
// live one marked main, else the first live one. Draws nothing itself.
#pragma once
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 50.f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 200.f;
    Vec4 clearColor{0.45f, 0.6f, 0.75f, 1};
    bool clearColorBuffer = true;
    uint32_t cullingMask = kAllLayers;
    int depth = 0;  // lower draws first
    bool isMain = false;

    // Null when no camera is live.
    static Camera* main();

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

    // The camera's view at the current screen size.
    CameraView View() const;
    Vec3 WorldToViewportPoint(const Vec3& world) const { return View().WorldToViewportPoint(world); }
    Vec3 WorldToScreenPoint(const Vec3& world) const { return View().WorldToScreenPoint(world); }
    Vec3 ScreenToWorldPoint(const Vec3& screen) const { return View().ScreenToWorldPoint(screen); }
    Ray ScreenToWorldRay(const Vec2& screen) const { return View().ScreenToWorldRay(screen); }
    int pixelWidth() const;
    int pixelHeight() const;
};

}  // namespace engine
