// The hole masks' tap filter: inside a hole (strictly) a tap falls through,
// elsewhere the mask takes it; a full-screen-click mask takes none.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ui/HoleMask.h"

using engine::Vec2;
using engine::Vec4;

TEST(HoleMask, CircleAndRectangleHolesAreOpenInsideAndClosedOnTheEdge) {
    CircleHoleMask circle;
    circle.m_ValidAreaCenterPoses = {{100, 50}, {-300, 0}};
    circle.m_HoleRadiuses = {20, 10};
    RectHoleMask rect;
    rect.m_ValidAreaCenterPoses = {{0, 0}};
    rect.m_HoleRects = {Vec4(40, 10, 0, 0)};
    struct Case {
        Vec2 p;
        bool inCircle, inRect;
    } cases[] = {
        {{100, 50}, true, false},  {{119.9f, 50}, true, false}, {{120, 50}, false, false},  // the radius itself is out
        {{-300, 9}, true, false},  {{0, 0}, false, true},       {{39.9f, 9.9f}, false, true},
        {{40, 0}, false, false},   {{0, 10}, false, false},     {{-39, -9}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(circle.CheckInVaildArea(c.p), c.inCircle) << c.p.x << "," << c.p.y;
        EXPECT_EQ(rect.CheckInVaildArea(c.p), c.inRect) << c.p.x << "," << c.p.y;
    }
}

TEST(HoleMask, TakesTapsOutsideTheHoleUnlessEveryTapGoesThrough) {
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::Input::SetScreenSize(1000, 500);
    engine::SceneObject* o = engine::SceneObject::Create("mask");
    o->AddComponent<engine::RectTransform>();
    auto* img = o->AddComponent<engine::Image>();
    auto* mask = o->AddComponent<RectHoleMask>();
    // No canvas: canvas units are screen pixels, origin at the screen centre.
    mask->Init({{0, 0}}, {Vec4(50, 50, 0, 0)}, nullptr, false);
    ASSERT_TRUE(img->hitFilter);
    EXPECT_FALSE(img->hitFilter(Vec2(500, 250))) << "a tap in the hole was taken";
    EXPECT_TRUE(img->hitFilter(Vec2(100, 100)));
    mask->Init({{0, 0}}, {Vec4(50, 50, 0, 0)}, nullptr, true);
    EXPECT_FALSE(img->hitFilter(Vec2(100, 100))) << "a full-screen click mask took a tap";
    engine::World::Get().Reset();
}

TEST(HoleMask, DimmingCoversEverythingButTheHole) {
    HoleDimImage dim;
    dim.rim = 0;
    engine::UiMeshBuilder out;
    const engine::UiRect screen{-500, -250, 1000, 500};
    dim.SetRects({Vec4(0, 0, 0, 0)}, {Vec4(100, 50, 0, 0)});
    dim.Populate(out, screen);
    double covered = 0;
    for (const engine::UiQuad& q : out.quads) {
        // Quads here are axis-aligned boxes or rim trapezoids of zero width.
        const Vec2 a = q.v[0].pos, c = q.v[2].pos;
        covered += std::abs((c.x - a.x) * (c.y - a.y));
    }
    EXPECT_NEAR(covered, 1000.0 * 500 - 200 * 100, 1.0);
}
