// Shared set-up for the physics tests: an empty world, the grid index, and
// helpers that place colliders on fresh objects.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace physics_test {

using namespace engine;

// Gives each test a known start, since the world, the clock and the physics index are shared by
// all tests in the process. The helpers create parentless objects, add a collider, set its shape
// and sync it last.
class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        Time::Reset();
        PhysicsWorld::Get().SetBroadphase(Broadphase::Grid);
        // Tests change the cell size and TearDown leaves it alone, so it has to be set again here.
        PhysicsWorld::Get().SetCellSize(4);
    }
    void TearDown() override {
        World::Get().Reset();
        PhysicsWorld::Get().SetBroadphase(Broadphase::Grid);
    }

    static SceneObject* Object(const std::string& name, const std::string& tag, const Vec3& pos, float yaw = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->SetTag(tag);
        o->transform().SetPosition(pos);
        o->transform().SetEulerAngles(Vec3(0, yaw, 0));
        return o;
    }
    // The position is the middle of the box, not its base: z = 2.5 with a depth of 1 puts the near
    // face at z = 2.
    static BoxCollider* Box(const std::string& name, const std::string& tag, const Vec3& pos, const Vec3& size,
                            float yaw = 0) {
        auto* b = Object(name, tag, pos, yaw)->AddComponent<BoxCollider>();
        b->size = size;
        // Synced only after the size is set, because the component was added before it had its
        // final shape.
        b->SyncTransform();
        return b;
    }
    static CapsuleCollider* Capsule(const std::string& name, const std::string& tag, const Vec3& feet,
                                    float radius = 0.5f, float height = 2) {
        auto* c = Object(name, tag, feet)->AddComponent<CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        // Lifting the centre by half the height puts the capsule's lowest point at the object's
        // position; with the defaults the lower sphere's centre is 0.5 up.
        c->center = Vec3(0, height / 2, 0);
        c->SyncTransform();
        return c;
    }
    // The height stays 2 whatever the radius, so the position tests read back is the point under
    // the feet.
    static CharacterController* Character(const std::string& name, const Vec3& feet, float radius = 0.5f) {
        auto* c = Object(name, "", feet)->AddComponent<CharacterController>();
        c->radius = radius;
        c->height = 2;
        c->center = Vec3(0, 1, 0);
        c->SyncTransform();
        return c;
    }
    // Moves the game clock on so the index re-reads moved objects.
    static void NextFrame() { ++Time::frameCount; }
};

}  // namespace physics_test
