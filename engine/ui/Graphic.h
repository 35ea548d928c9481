// Base of everything the interface draws and hit-tests: colour, a tint that
// buttons drive, the raycast-target flag and an optional hit filter. Owns no
// geometry between frames; the batcher asks for quads when it draws.
#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    Vec4 color{1, 1, 1, 1};
    // Multiplies `color`; widgets tint through it so colour fades set by
    // game code are not overwritten.
    Vec4 tint{1, 1, 1, 1};
    bool raycastTarget = true;
    // Extra test for a screen point already inside the rectangle (holes in
    // tutorial masks); true accepts the hit.
    std::function<bool(Vec2 screenPoint)> hitFilter;

    Vec4 drawColor() const { return color * tint; }
    void SetAlpha(float a) { color.w = a; }

    RectTransform* rectTransform() const;
    // Appends this graphic's quads, in its own local space.
    virtual void Populate(UiMeshBuilder& out, const UiRect& rect) = 0;
    bool HitTest(Vec2 screenPoint) const;
    // The same, given this graphic's own rectangle (hit walks know it).
    virtual bool HitTest(Vec2 screenPoint, const UiRect& rect) const;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
};

}  // namespace engine
