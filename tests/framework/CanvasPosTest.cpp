/*
 * Checks the conversion of a screen position into the canvas's own units, measured from its
 * centre. The fixture lays out a scaled canvas by hand, since no frame runs here to do it.
 */
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/GRes.h"

using engine::Vec2;
using engine::Vec3;

namespace {

struct CanvasPos : ::testing::Test {
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Screen::SetSize(960, 540);  // half the 1920x1080 design size
        canvas = engine::SceneObject::Create("canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::CanvasScaler>();
        // Runs last, because the layout needs the rectangle and the scaler already on the object.
        engine::UiLayout::LayoutCanvas(*canvas->AddComponent<engine::Canvas>());
    }
    void TearDown() override { engine::World::Get().Reset(); }
    engine::SceneObject* canvas = nullptr;
};

}  // namespace

TEST_F(CanvasPos, ScreenPixelsLandInCanvasUnitsAroundItsCentre) {
    struct Case {
        Vec3 world;
        Vec2 local;
    };
    // The screen is half the design size, so offsets from its centre double: (240, 405) is (-240,
    // 135) from (480, 270) and becomes (-480, 270). Depth has no effect, as the first case shows.
    for (Case c : {Case{{480, 270, 5}, {0, 0}}, Case{{960, 540, 0}, {960, 540}}, Case{{0, 0, 0}, {-960, -540}},
                   Case{{240, 405, 0}, {-480, 270}}}) {
        const Vec2 p = Utils::WorldToCanvasPos(canvas, c.world);
        EXPECT_NEAR(p.x, c.local.x, 1e-3) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(p.y, c.local.y, 1e-3) << c.world.x << "," << c.world.y;
    }
}

TEST_F(CanvasPos, AnObjectWithoutARectangleGivesZero) {
    engine::SceneObject* plain = engine::SceneObject::Create("plain");
    EXPECT_EQ(Utils::WorldToCanvasPos(plain, Vec3(100, 100, 0)), Vec2(0));
    EXPECT_EQ(Utils::WorldToCanvasPos(nullptr, Vec3(100, 100, 0)), Vec2(0));
}
