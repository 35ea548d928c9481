// The pieces around the hero: the drone's shot timer and range, the run
// camera's view test, and the pickup registry's choice between close items.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/combat/Bullet.h"
#include "game/combat/CameraTaget.h"
#include "game/combat/DroneAI.h"
#include "game/combat/ItemCore.h"

using engine::Vec3;

// At 60 ticks a second a delay of 0.5 s is 30 ticks: the first tick shoots, the next 29 do not,
// the 30th does. Another 60 ticks add two shots, which makes 4.
TEST(DroneAI, ShootsOnItsFirstFrameAndThenEveryFireDelay) {
    // These tests have no fixture, so each one empties the shared world at its start and again at
    // its end.
    engine::World::Get().Reset();
    engine::SceneObject* hero = engine::SceneObject::Create("hero");
    engine::SceneObject* obj = engine::SceneObject::Create("drone");
    auto* drone = obj->AddComponent<DroneAI>();
    drone->target = hero->ref();
    drone->firedelay = 0.5f;
    drone->Tick(1.0f / 60);
    EXPECT_EQ(drone->shotsFired, 1) << "the timer starts at 0";
    for (int i = 0; i < 29; ++i) drone->Tick(1.0f / 60);  // 0.5 s after the first shot
    EXPECT_EQ(drone->shotsFired, 1);
    drone->Tick(1.0f / 60);
    EXPECT_EQ(drone->shotsFired, 2);
    for (int i = 0; i < 60; ++i) drone->Tick(1.0f / 60);
    EXPECT_EQ(drone->shotsFired, 4);
    engine::World::Get().Reset();
}

TEST(DroneAI, FollowsTheHeroAtItsHeightAndShotsReachHeightPlusTwenty) {
    engine::World::Get().Reset();
    engine::SceneObject* hero = engine::SceneObject::Create("hero");
    hero->transform().SetPosition(Vec3(4, 0, 2));
    engine::SceneObject* obj = engine::SceneObject::Create("drone");
    auto* drone = obj->AddComponent<DroneAI>();
    drone->target = hero->ref();
    drone->hight = 3;
    drone->Firepos(Vec3(0));
    // Ten seconds of ticks let the drone settle over the hero: the target (4, 0, 2) raised by
    // hight 3 is (4, 3, 2).
    for (int i = 0; i < 600; ++i) drone->Tick(1.0f / 60);
    EXPECT_NEAR(glm::length(obj->transform().position() - Vec3(4, 3, 2)), 0, 0.01f);

    engine::SceneObject* b = engine::SceneObject::Create("shot");
    Bullet shot;
    // The bullet is a bare local, so its object and transform are linked by hand before AimShot
    // can place it.
    shot.gameObject = b;
    shot.transform = &b->transform();
    // Critical values are set beforehand to prove that AimShot overwrites them, as a drone shot is
    // not critical.
    shot.Crit = true;
    shot.CritValue = 2;
    drone->AimShot(shot, obj->transform(), Vec3(4, 0, 2));
    // The range is the drone's height plus 20, here 3 + 20 = 23.
    EXPECT_FLOAT_EQ(shot.range, 23);
    EXPECT_FLOAT_EQ(shot.movespeed, 15);
    EXPECT_FALSE(shot.Crit);
    EXPECT_FLOAT_EQ(shot.CritValue, 1);
    EXPECT_FLOAT_EQ(shot.repel, 0);
    EXPECT_NEAR(glm::length(shot.transform->position() - obj->transform().position()), 0, 1e-4f);
    engine::World::Get().Reset();
}

TEST(CameraTaget, SeesWhatLiesAheadInsideTheViewportOnly) {
    engine::World::Get().Reset();
    EXPECT_FALSE(CameraTaget::CheckInView(Vec3(0))) << "no camera has registered";
    engine::SceneObject* obj = engine::SceneObject::Create("camera");
    auto* cam = obj->AddComponent<engine::Camera>();
    auto* view = obj->AddComponent<CameraTaget>();
    view->_camera = cam;
    // CheckInView is static and works through this registered pointer. Without one it answers
    // false, and OnDestroy takes the registration away again, so the last check fails for a point
    // that was visible before.
    CameraTaget::cameraTaget = view;
    // The point is built from the object's own forward vector, so the test does not depend on
    // which axis a camera looks along.
    const Vec3 ahead = obj->transform().forward() * 10.0f;
    EXPECT_TRUE(CameraTaget::CheckInView(ahead));
    EXPECT_FALSE(CameraTaget::CheckInView(-ahead)) << "a point behind the camera";
    EXPECT_FALSE(CameraTaget::CheckInView(ahead + Vec3(1000, 0, 0))) << "far off to the side";
    view->OnDestroy();
    EXPECT_FALSE(CameraTaget::CheckInView(ahead));
    engine::World::Get().Reset();
}

// Reach is measured on the ground plane: a is 0.5 away and b 0.6, with b's height of 3 ignored.
// The winner is b although a is nearer, because the later registration decides.
TEST(ItemCore, TwoItemsInReachGiveTheOneRegisteredLast) {
    engine::World::Get().Reset();
    ItemCore::itemlist.clear();
    ItemObj a, b, far;
    engine::SceneObject* oa = engine::SceneObject::Create("a");
    engine::SceneObject* ob = engine::SceneObject::Create("b");
    engine::SceneObject* of = engine::SceneObject::Create("far");
    a.transform = &oa->transform();
    b.transform = &ob->transform();
    far.transform = &of->transform();
    oa->transform().SetPosition(Vec3(0.5f, 0, 0));
    ob->transform().SetPosition(Vec3(0, 3, 0.6f));  // height does not count
    of->transform().SetPosition(Vec3(5, 0, 0));
    ItemCore::AddItem(&a);
    ItemCore::AddItem(&b);
    ItemCore::AddItem(&far);
    EXPECT_EQ(ItemCore::itemcount, 3);
    EXPECT_EQ(ItemCore::GetItem(Vec3(0)), &b);
    ItemCore::DelItem(&b);
    EXPECT_EQ(ItemCore::GetItem(Vec3(0)), &a);
    // Nothing lies within reach of this point, and the result is null rather than the closest
    // item.
    EXPECT_EQ(ItemCore::GetItem(Vec3(20, 0, 0)), nullptr);
    // The static list holds pointers to the local items, so it must be emptied before they go out
    // of scope. The counter is a separate static and is reset on its own.
    ItemCore::itemlist.clear();
    ItemCore::itemcount = 0;
    engine::World::Get().Reset();
}
