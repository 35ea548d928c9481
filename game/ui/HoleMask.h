// The tutorial's dimming with a hole over one control. HoleDimImage draws its
// rectangle in its colour except inside the holes (a soft rim fades in); the
// hole masks are tap filters for the graphic they sit on: a tap inside a hole
// falls through to the control below, any other tap is taken (and so
// blocked) by the dimming. Hole centres and sizes are in canvas units with
// the origin at the canvas centre. They own only their numbers.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

// The dimming drawn around the holes: circles (radii) or rectangles (half
// width, half height). Drawn around the first hole; the tutorial cuts one.
class HoleDimImage : public engine::Graphic {
public:
    std::vector<engine::Vec4> pointsArr;  // hole centres (x, y, 0, 0)
    int pointCount = 0;
    std::vector<float> radiuses;          // circle holes
    std::vector<engine::Vec4> rectWH;     // rectangle holes: half extents (x, y, 0, 0)
    float rim = 24;                       // width of the soft edge, canvas units

    void SetCircles(std::vector<engine::Vec4> points, std::vector<float> radii);
    void SetRects(std::vector<engine::Vec4> points, std::vector<engine::Vec4> halfExtents);
    void ClearHoles();

    void Populate(engine::UiMeshBuilder& out, const engine::UiRect& rect) override;
    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
};

// Screen pixels -> canvas units with the origin at the canvas centre.
engine::Vec2 ScreenToCanvasPos(const engine::Canvas* canvas, engine::Vec2 screenPoint);

class HoleMaskBase : public engine::Component {
public:
    std::vector<engine::Vec2> m_ValidAreaCenterPoses;
    engine::ComponentRef<engine::Canvas> m_Canvas;
    bool isFullScreenClick = false;

    virtual bool CheckInVaildArea(engine::Vec2 centerPos) const = 0;
    // The question the interface asks for each tap on the masked graphic:
    // true takes (blocks) it.
    bool TakesTap(engine::Vec2 screenPoint) const;

    void OnCreate() override;
    void OnDestroy() override;

protected:
    void Attach();
};

class CircleHoleMask : public HoleMaskBase {
public:
    std::vector<float> m_HoleRadiuses;
    void Init(std::vector<engine::Vec2> validAreas, std::vector<float> holeRadiuses, engine::Canvas* canvas,
              bool fullScreenClick);
    bool CheckInVaildArea(engine::Vec2 centerPos) const override;
};

class RectHoleMask : public HoleMaskBase {
public:
    std::vector<engine::Vec4> m_HoleRects;  // half width, half height, 0, 0
    void Init(std::vector<engine::Vec2> validAreas, std::vector<engine::Vec4> holeRects, engine::Canvas* canvas,
              bool fullScreenClick);
    bool CheckInVaildArea(engine::Vec2 centerPos) const override;
};

void RegisterHoleMasks();
