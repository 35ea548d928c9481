/*
 * Feeds hand-made pointer events to the drag control and reads the yaw of two plain scene objects,
 * one standing for the hero model and one for the weapon. Every test starts in a reset world with
 * a fixed frame time, so the turn for a given distance is an exact number. The drag helper sends
 * begin, moves and end in that order, which lets a test see what one finished gesture leaves for
 * the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/combat/OnDragControl.h"

namespace {

struct DragModels : ::testing::Test {
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Time::Reset();
        engine::Time::deltaTime = 0.02f;
        viewer = engine::SceneObject::Create("viewer");
        drag = viewer->AddComponent<OnDragControl>();
        player = engine::SceneObject::Create("player");
        weapon = engine::SceneObject::Create("weapon");
        drag->m_PlayerModel = player->ref();
        drag->m_WeaponModel = weapon->ref();
    }
    void TearDown() override { engine::World::Get().Reset(); }
    // Begin at x0, one drag event at each x, end at the last.
    void Drag(float x0, std::initializer_list<float> xs) {
        engine::PointerEventData e;
        e.position = engine::Vec2(x0, 300);
        drag->OnBeginDrag(e);
        for (float x : xs) {
            e.position.x = x;
            drag->OnDrag(e);
        }
        drag->OnEndDrag(e);
    }
    static float Yaw(engine::SceneObject* o) { return o->transform().eulerAngles().y; }

    engine::SceneObject *viewer = nullptr, *player = nullptr, *weapon = nullptr;
    OnDragControl* drag = nullptr;
};

}  // namespace

TEST_F(DragModels, DraggingRightTurnsTheShownHeroLeftByFrameTimeAndDistance) {
    // The check folds the yaw with std::remainder, so a heading given as 358 degrees also reads as
    // -2.
    Drag(100, {110, 120});
    // Two events of 10 pixels at 0.02 s: 2 * 10 * 0.02 * -5 = -2 degrees.
    EXPECT_NEAR(std::remainder(Yaw(player), 360.0f), -2.0f, 1e-3);
    EXPECT_NEAR(Yaw(weapon), 0.0f, 1e-4);
    EXPECT_EQ(drag->axisX, 0) << "a finished drag leaves no turn behind";
}

TEST_F(DragModels, TheWeaponTurnsWhenTheHeroIsNotShown) {
    player->SetActive(false);
    Drag(200, {180});
    // One event of -20 pixels: -20 * 0.02 * -5 = 2 degrees.
    EXPECT_NEAR(Yaw(weapon), 2.0f, 1e-3);
}

TEST_F(DragModels, APointerStillWhereTheLastDragEndedDoesNotTurn) {
    Drag(100, {110});
    // The second drag begins 10 pixels away from its event, yet nothing may turn; counting those
    // pixels would add another -1 degree.
    const float after = Yaw(player);
    // The next drag's first event lands where the last one ended.
    Drag(100, {110});
    EXPECT_NEAR(Yaw(player), after, 1e-4);
}
