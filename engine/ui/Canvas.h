// A drawing surface for interface objects, and its scaler. A root canvas in
// overlay mode places itself so world units are screen pixels (origin
// bottom-left) and sizes its rectangle to the screen divided by the scale.
// Canvases list themselves while enabled; they own no widgets.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

enum class CanvasRenderMode { Overlay, Camera, World };

class CanvasScaler : public Component {
public:
    enum class Mode { ConstantPixelSize, ScaleWithScreenSize };
    Mode mode = Mode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    // 0 scales by the width ratio, 1 by the height ratio, between blends them.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize

    float ComputeScale(float screenWidth, float screenHeight) const;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;
};

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::Overlay;
    int sortingOrder = 0;
    // Camera mode is drawn like overlay; distance and camera are kept for
    // code that reads them.
    float planeDistance = 100;
    ObjectRef worldCamera;

    // No canvas above this one.
    bool isRootCanvas() const;
    float scaleFactor() const { return m_scale; }
    // Places a root canvas over a screen of this many pixels.
    void FitScreen(int screenWidth, int screenHeight);
    // Something the layout reads changed below this canvas since its last pass.
    bool layoutDirty() const { return m_layoutDirty; }
    void MarkLayoutDirty() { m_layoutDirty = true; }
    void ClearLayoutDirty() { m_layoutDirty = false; }

    // Enabled, active root canvases, lowest sorting order first (ties keep
    // the order they were enabled in): the drawing order.
    static void SortedRootCanvases(std::vector<Canvas*>& out);
    // Every canvas currently enabled, in enabling order.
    static const std::vector<Canvas*>& Enabled();

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

private:
    float m_scale = 1;
    uint64_t m_enableSerial = 0;
    bool m_layoutDirty = true;
};

}  // namespace engine
