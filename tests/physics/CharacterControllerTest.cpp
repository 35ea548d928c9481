// The character mover: sliding along walls, fast moves against thin walls,
// pressing into corners, other characters, and the ground contact flag.
#include <cmath>
#include <vector>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

constexpr float kFrame = 1.0f / 60;

class CharacterMover : public PhysicsFixture {
protected:
    // Feeds the same per-frame move `frames` times, the way the hero's
    // controller does, and records where the character stood.
    std::vector<Vec3> Walk(CharacterController* c, const Vec3& velocity, int frames) {
        std::vector<Vec3> trail;
        for (int i = 0; i < frames; ++i) {
            c->Move(velocity * kFrame);
            trail.push_back(c->transform().position());
        }
        return trail;
    }
};

}  // namespace

TEST_F(CharacterMover, SlidesAlongAWallKeepingTheSidewaysPart) {
    // Wall face at z = 2; walking diagonally into it.
    Box("wall", "障碍", Vec3(0, 1, 2.5f), Vec3(40, 2, 1));
    CharacterController* hero = Character("hero", Vec3(0));
    const auto trail = Walk(hero, Vec3(3, 0, 3), 60);
    const Vec3 end = trail.back();
    EXPECT_NEAR(end.z, 2 - 0.5f - hero->skinWidth, 2e-3f);
    EXPECT_NEAR(end.x, 3.0f, 1e-3f) << "the part along the wall is kept in full";
    EXPECT_TRUE(hero->collisionFlags() & CollidedSides);
    for (const Vec3& p : trail) EXPECT_LE(p.z, 1.5f);
}

TEST_F(CharacterMover, SlidesAlongATurnedWall) {
    // A wall turned 45 degrees: its face runs along x = z through (3, 0, 0).
    Box("wall", "障碍", Vec3(3 + 0.25f * std::sqrt(2.0f), 1, -0.25f * std::sqrt(2.0f)), Vec3(30, 2, 1), -45);
    CharacterController* hero = Character("hero", Vec3(0));
    const auto trail = Walk(hero, Vec3(4, 0, 0), 120);
    const Vec3 end = trail.back();
    // Kept at radius + skin from the face and carried along it toward +z.
    const float gap = ((end.x - end.z) - 3) / std::sqrt(2.0f);
    EXPECT_NEAR(gap, -(0.5f + hero->skinWidth), 3e-3f);
    EXPECT_GT(end.z, 1.5f);
}

TEST_F(CharacterMover, NeverPassesThroughAThinWall) {
    struct Case {
        float speed;
        float thickness;
        float radius;
    } cases[] = {{20, 0.05f, 0.5f}, {20, 0.02f, 0.25f}, {120, 0.05f, 0.5f}, {20, 0.1f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " wall " << c.thickness << " radius " << c.radius);
        World::Get().Reset();
        Box("wall", "障碍", Vec3(0, 1, 3), Vec3(10, 2, c.thickness));
        CharacterController* hero = Character("hero", Vec3(0), c.radius);
        const auto trail = Walk(hero, Vec3(0, 0, c.speed), 90);
        for (const Vec3& p : trail) ASSERT_LT(p.z, 3 - 0.5f * c.thickness - c.radius + 1e-3f);
    }
}

TEST_F(CharacterMover, PressedIntoACornerStandsStill) {
    Box("north", "障碍", Vec3(0, 1, 3.5f), Vec3(10, 2, 1));  // face z = 3
    Box("east", "障碍", Vec3(3.5f, 1, 0), Vec3(1, 2, 10));   // face x = 3
    CharacterController* hero = Character("hero", Vec3(0));
    const auto trail = Walk(hero, Vec3(5, 0, 7), 120);
    const float stop = 3 - 0.5f - hero->skinWidth;
    for (size_t i = 60; i < trail.size(); ++i) {
        EXPECT_NEAR(trail[i].x, stop, 1e-3f);
        EXPECT_NEAR(trail[i].z, stop, 1e-3f);
        EXPECT_LT(glm::length(trail[i] - trail[i - 1]), 1e-4f) << "no jitter at frame " << i;
    }
}

TEST_F(CharacterMover, PressedIntoANarrowWedgeStaysOutOfBothWalls) {
    // Two walls meeting at 30 degrees: the pushes fight each other.
    Box("a", "障碍", Vec3(0, 1, 0), Vec3(0.5f, 2, 20), 15);
    Box("b", "障碍", Vec3(0, 1, 0), Vec3(0.5f, 2, 20), -15);
    CharacterController* hero = Character("hero", Vec3(0, 0, 8));
    const auto trail = Walk(hero, Vec3(0, 0, -6), 180);
    std::vector<Collider*> touching;
    const Vec3 end = trail.back();
    Physics::OverlapSphere(end + Vec3(0, 1, 0), 0.5f - 0.01f, touching);
    for (Collider* c : touching) EXPECT_EQ(c, hero) << "ended inside a wall";
    EXPECT_LT(glm::length(trail.back() - trail[trail.size() - 2]), 1e-3f);
}

TEST_F(CharacterMover, OtherCharactersBlockButAreNeverPushed) {
    CharacterController* hero = Character("hero", Vec3(0));
    CharacterController* zombie = Character("zombie", Vec3(0, 0, 2));
    Walk(hero, Vec3(0, 0, 5), 30);
    EXPECT_NEAR(hero->transform().position().z, 1 - hero->skinWidth, 2e-3f);
    EXPECT_EQ(zombie->transform().position(), Vec3(0, 0, 2));
}

TEST_F(CharacterMover, ACrowdNeverPushesItIntoAWall) {
    // Zombies overlap the hero from the open side; the wall is behind it.
    Box("wall", "障碍", Vec3(0, 1, -1.0f), Vec3(10, 2, 1));  // face z = -0.5
    CharacterController* hero = Character("hero", Vec3(0, 0, 0.02f));
    for (float x : {-0.3f, 0.0f, 0.3f}) Character("zombie", Vec3(x, 0, 0.6f));
    hero->Move(Vec3(0));
    EXPECT_GE(hero->transform().position().z, 0 - 1e-3f);
}

TEST_F(CharacterMover, IgnoresItsOwnCollidersButNotItsNeighbours) {
    CharacterController* hero = Character("hero", Vec3(0));
    SceneObject* shield = SceneObject::Create("shield", hero->gameObject());
    shield->transform().SetLocalPosition(Vec3(0, 1, 0.6f));
    shield->AddComponent<BoxCollider>()->size = Vec3(1, 1, 0.2f);
    hero->Move(Vec3(0, 0, 1));
    EXPECT_NEAR(hero->transform().position().z, 1, 1e-4f);
    EXPECT_EQ(hero->collisionFlags(), CollidedNone);
}

TEST_F(CharacterMover, GroundContactSetsGroundedAndKerbsDoNotLift) {
    Box("floor", "", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    Box("kerb", "障碍", Vec3(0, 0.1f, 2), Vec3(10, 0.2f, 0.4f));
    CharacterController* hero = Character("hero", Vec3(0, 0.05f, 0));
    hero->Move(Vec3(0, -0.2f, 0));
    EXPECT_TRUE(hero->isGrounded());
    EXPECT_NEAR(hero->transform().position().y, hero->skinWidth, 2e-3f);
    // Walking at the kerb: the low box is a wall, not a ramp.
    const auto trail = Walk(hero, Vec3(0, 0, 4), 60);
    EXPECT_LT(trail.back().z, 1.8f - 0.1f);
    EXPECT_LT(trail.back().y, 0.05f);
    World::Get().Reset();
    CharacterController* floating = Character("hero", Vec3(0, 3, 0));
    floating->Move(Vec3(1, 0, 0));
    EXPECT_FALSE(floating->isGrounded());
}

TEST_F(CharacterMover, ItsOwnEntryFollowsAtOnce) {
    CharacterController* hero = Character("hero", Vec3(0));
    hero->Move(Vec3(0, 0, 10));
    RayHit hit;
    // Same frame, no sync: the mover re-indexed itself.
    ASSERT_TRUE(Physics::RayCast(Vec3(0, 1, 5), Vec3(0, 0, 1), 10, hit));
    EXPECT_EQ(hit.collider, hero);
}

TEST_F(CharacterMover, BadMovesAreIgnored) {
    CharacterController* hero = Character("hero", Vec3(1, 0, 1));
    hero->Move(Vec3(NAN, 0, 1));
    hero->Move(Vec3(INFINITY, 0, 0));
    EXPECT_EQ(hero->transform().position(), Vec3(1, 0, 1));
}
