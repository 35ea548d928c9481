// Steering: away from enemies without walking into walls, toward long open
// lanes rather than short ones or corners, and standing still when nothing
// presses. Walls are segments in a tiny world of their own, then real
// colliders read through the game's obstacle probe.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/AutoSteer.h"

using engine::Vec2;
using engine::Vec3;

namespace {

struct Segment {
    Vec2 a, b;
};

// Free length from `o` along unit `d` before the first segment, at most `max`.
float SegmentProbe(const std::vector<Segment>& walls, Vec2 o, Vec2 d, float max) {
    float best = max;
    for (const Segment& w : walls) {
        const Vec2 e = w.b - w.a;
        const float den = d.x * e.y - d.y * e.x;
        if (std::fabs(den) < 1e-6f) continue;
        const Vec2 ao = w.a - o;
        const float t = (ao.x * e.y - ao.y * e.x) / den;
        const float u = (ao.x * d.y - ao.y * d.x) / den;
        if (t >= 0 && u >= 0 && u <= 1) best = std::min(best, t);
    }
    return best;
}

SteerResult Steer(const std::vector<Segment>& walls, const std::vector<SteerThreat>& threats, Vec2 hero = Vec2(0),
                  Vec2 goal = Vec2(0)) {
    SteerInput in;
    in.hero = hero;
    in.threats = &threats;
    in.goal = goal;
    return AutoSteer::Choose(in, [&walls](Vec2 o, Vec2 d, float m) { return SegmentProbe(walls, o, d, m); });
}

float Deg(Vec2 v) { return std::atan2(v.y, v.x) * 57.2957795f; }

}  // namespace

TEST(AutoSteer, HeroBetweenEnemyAndWallMovesSidewaysNotIntoTheWall) {
    // Wall 1.5 north, enemy 3 south: straight away from it is the wall.
    const std::vector<Segment> wall = {{{-20, 1.5f}, {20, 1.5f}}};
    const SteerResult r = Steer(wall, {{{0, -3}}});
    ASSERT_GT(glm::length(r.repulsion), 0);
    EXPECT_GT(r.repulsion.y, 0.9f * glm::length(r.repulsion)) << "the enemy pushes north, into the wall";
    EXPECT_GT(std::fabs(r.dir.x), 0.9f) << "heading " << Deg(r.dir) << " degrees";
    EXPECT_LT(r.dir.y, 0.4f) << "it must not press on into the wall";
    EXPECT_GT(SegmentProbe(wall, Vec2(0), r.dir, 6), 3) << "the chosen lane is open";
}

TEST(AutoSteer, LongOpenLaneBeatsAShortOne) {
    // Enemy to the south; the north-east runs into a wall at 2.5, the north-west is open.
    const std::vector<Segment> walls = {{{0.3f, 2.5f}, {12, 2.5f}}, {{0.3f, 2.5f}, {0.3f, 12}}};
    const SteerResult r = Steer(walls, {{{0, -3.5f}}});
    EXPECT_LT(r.dir.x, -0.3f) << "heading " << Deg(r.dir) << " degrees";
    EXPECT_GT(r.dir.y, -0.2f) << "never back toward the enemy";
}

TEST(AutoSteer, EnemyDrivingIntoACornerSlidesOutAlongAWall) {
    // Walls 1.2 east and 1.2 north; the enemy comes from the south-west,
    // so straight away from it is the corner.
    const std::vector<Segment> corner = {{{1.2f, -20}, {1.2f, 1.2f}}, {{-20, 1.2f}, {1.2f, 1.2f}}};
    const SteerResult r = Steer(corner, {{{-2.5f, -2.5f}}});
    const Vec2 intoCorner = glm::normalize(Vec2(1, 1));
    EXPECT_LT(glm::dot(r.dir, intoCorner), 0.5f) << "heading " << Deg(r.dir) << " degrees";
    EXPECT_GT(SegmentProbe(corner, Vec2(0), r.dir, 6), 2.5f) << "it leaves along an open side";
}

TEST(AutoSteer, StandsWhenNothingPressesAndWalksOutWhenBoxedIn) {
    struct Case {
        std::string what;
        std::vector<Segment> walls;
        std::vector<SteerThreat> threats;
        bool moves;
    };
    const std::vector<Case> cases = {
        {"open street, no enemy", {}, {}, false},
        {"enemy past the danger radius", {}, {{{0, -7}}}, false},
        {"enemy close", {}, {{{0, -2}}}, true},
        // A dead end 1.5 wide and open only to the west: walk out of it.
        {"boxed in on three sides",
         {{{-0.5f, 0.75f}, {1, 0.75f}}, {{-0.5f, -0.75f}, {1, -0.75f}}, {{1, -0.75f}, {1, 0.75f}}},
         {},
         true},
    };
    for (const Case& c : cases) {
        const SteerResult r = Steer(c.walls, c.threats);
        EXPECT_EQ(glm::length(r.dir) > 0.5f, c.moves) << c.what;
    }
    const SteerResult out = Steer(cases[3].walls, {});
    EXPECT_LT(out.dir.x, -0.9f) << "the dead end's mouth is west";
}

TEST(AutoSteer, CloseEnemiesShootersAndBossesPushHarder) {
    const SteerParams p;
    auto push = [&](SteerThreat t) { return glm::length(AutoSteer::Repulsion(Vec2(0), {t}, p)); };
    EXPECT_GT(push({{0, 2}}), push({{0, 4}})) << "closer pushes more";
    EXPECT_EQ(push({{0, p.dangerRadius + 0.1f}}), 0) << "beyond the radius nothing pushes";
    EXPECT_GT(push({{0, 3}, 1.6f}), push({{0, 3}, 1.0f})) << "a shooter pushes more";
    EXPECT_GT(push({{0, 3}, 1, 3.5f}), 1.9f * push({{0, 3}, 1, 0})) << "inside its reach it pushes twice";
    // Two enemies on opposite sides cancel; the hero then picks the gap.
    const std::vector<SteerThreat> pair = {{{0, 3}}, {{0, -3}}};
    EXPECT_NEAR(glm::length(AutoSteer::Repulsion(Vec2(0), pair, p)), 0, 1e-5f);
    const SteerResult r = Steer({}, pair);
    EXPECT_GT(std::fabs(r.dir.x), 0.9f) << "out through the side, not at either enemy";
}

TEST(AutoSteer, GoalLeadsWhenNoEnemyIsClose) {
    const SteerResult r = Steer({}, {{{-30, 0}}}, Vec2(0), Vec2(-1, 0));
    EXPECT_LT(r.dir.x, -0.9f);
    // A wall right across the goal: go round it, not into it.
    const std::vector<Segment> wall = {{{-1, -3}, {-1, 3}}};
    const SteerResult round = Steer(wall, {}, Vec2(0), Vec2(-1, 0));
    EXPECT_GT(SegmentProbe(wall, Vec2(0), round.dir, 6), 1.2f) << "heading " << Deg(round.dir);
}

// ---------------------------------------------------------------- real colliders

class AutoSteerPhysics : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::Time::Reset();
    }
    void TearDown() override { engine::World::Get().Reset(); }
    static void Box(const char* name, const char* tag, Vec3 pos, Vec3 size) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetTag(tag);
        o->transform().SetPosition(pos);
        auto* b = o->AddComponent<engine::BoxCollider>();
        b->size = size;
        b->SyncTransform();
    }
};

TEST_F(AutoSteerPhysics, ProbeStopsAtObstaclesOnlyAndKeepsTheHerosRadius) {
    Box("crate", "", Vec3(0, 0.5f, 2), Vec3(1));          // untagged: a prop the hero may push past
    Box("zombie", "enemy", Vec3(0, 0.9f, 3), Vec3(0.8f));  // moves; not a wall
    Box("wall", "障碍", Vec3(0, 1, 5.5f), Vec3(20, 2, 1));  // face at z = 5
    const float free = AutoPlayer::ProbeObstacle(Vec2(0), Vec2(0, 1), 8);
    EXPECT_NEAR(free, 5 - 0.35f, 1e-3f);
    EXPECT_FLOAT_EQ(AutoPlayer::ProbeObstacle(Vec2(0), Vec2(0, -1), 8), 8) << "nothing behind";
}

TEST_F(AutoSteerPhysics, HeroBetweenEnemyAndRealWallMovesSideways) {
    Box("wall", "障碍", Vec3(0, 1, 2), Vec3(40, 2, 1));  // face at z = 1.5
    const std::vector<SteerThreat> threats = {{{0, -3}}};
    SteerInput in;
    in.threats = &threats;
    const SteerResult r = AutoSteer::Choose(in, &AutoPlayer::ProbeObstacle);
    EXPECT_GT(std::fabs(r.dir.x), 0.9f);
    EXPECT_LT(r.dir.y, 0.4f);
}
