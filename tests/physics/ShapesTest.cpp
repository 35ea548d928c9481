// Geometry of the collision shapes on their own: ray entries, overlaps and
// the push-out the character mover relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Shapes.h"

using namespace engine;

namespace {

// Turns about the y axis alone, so a turned box stays upright with its top and bottom level.
Quat Yaw(float degrees) { return QuatFromEuler(Vec3(0, degrees, 0)); }

// One ray and what it must find. The distance and normal are compared only when hits is true.
struct RayCase {
    const char* name;
    WorldShape shape;
    Vec3 origin;
    Vec3 dir;
    float maxDistance;
    bool hits;
    float distance;
    // A zero vector leaves the direction unchecked. The turned box needs this: its ray enters at
    // an edge, where two faces meet and neither normal is the right one.
    Vec3 normal;
};

}  // namespace

TEST(Shapes, RayEntriesMatchTheGeometry) {
    // Half the diagonal of a square with half-extent 1: turned by 45 degrees, such a box reaches
    // 1.414 towards the ray instead of 1, so it is entered at about 3.586.
    const float s2 = std::sqrt(2.0f);
    // Boxes take half-extents, so one centred at z = 5 has its near face at 4, and a reach of 3.99
    // falls short. A capsule's last number is its full height, caps included: centred at y = 1
    // with height 2 it ends at y = 2, so a ray down from y = 10 travels 8 and one at y = 2.2
    // passes over. A ray that starts inside a shape counts as a miss.
    const RayCase cases[] = {
        {"box face", WorldShape::Box(Vec3(0, 0, 5), Vec3(1)), Vec3(0), Vec3(0, 0, 1), 100, true, 4, Vec3(0, 0, -1)},
        // A 45-degree box shows its edge to the ray: it is entered at the corner.
        {"turned box edge", WorldShape::Box(Vec3(0, 0, 5), Vec3(1), Yaw(45)), Vec3(0), Vec3(0, 0, 1), 100, true,
         5 - s2, Vec3(0)},
        {"box from the side", WorldShape::Box(Vec3(5, 0, 0), Vec3(1, 1, 2)), Vec3(0), Vec3(1, 0, 0), 100, true, 4,
         Vec3(-1, 0, 0)},
        {"box just out of reach", WorldShape::Box(Vec3(0, 0, 5), Vec3(1)), Vec3(0), Vec3(0, 0, 1), 3.99f, false, 0,
         Vec3(0)},
        {"box pointing away", WorldShape::Box(Vec3(0, 0, 5), Vec3(1)), Vec3(0), Vec3(0, 0, -1), 100, false, 0, Vec3(0)},
        {"start inside box", WorldShape::Box(Vec3(0), Vec3(1)), Vec3(0.5f, 0, 0), Vec3(1, 0, 0), 100, false, 0,
         Vec3(0)},
        // A wall standing on the ground is hit by a ray running along the ground.
        {"ground ray meets wall foot", WorldShape::Box(Vec3(0, 1, 5), Vec3(1)), Vec3(0), Vec3(0, 0, 1), 100, true, 4,
         Vec3(0, 0, -1)},
        {"sphere", WorldShape::Sphere(Vec3(0, 0, 10), 2), Vec3(0), Vec3(0, 0, 1), 100, true, 8, Vec3(0, 0, -1)},
        {"start inside sphere", WorldShape::Sphere(Vec3(0), 2), Vec3(0, 0, 1), Vec3(0, 0, 1), 100, false, 0, Vec3(0)},
        {"capsule side", WorldShape::Capsule(Vec3(0, 1, 6), 0.5f, 2), Vec3(0, 1, 0), Vec3(0, 0, 1), 100, true, 5.5f,
         Vec3(0, 0, -1)},
        {"capsule top from above", WorldShape::Capsule(Vec3(0, 1, 0), 0.5f, 2), Vec3(0, 10, 0), Vec3(0, -1, 0), 100,
         true, 8, Vec3(0, 1, 0)},
        {"over the capsule", WorldShape::Capsule(Vec3(0, 1, 6), 0.5f, 2), Vec3(0, 2.2f, 0), Vec3(0, 0, 1), 100, false,
         0, Vec3(0)},
        {"start inside capsule", WorldShape::Capsule(Vec3(0, 1, 0), 0.5f, 2), Vec3(0.2f, 0.5f, 0), Vec3(1, 0, 0), 100,
         false, 0, Vec3(0)},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeRayHit hit;
        ASSERT_EQ(RayShape(c.origin, c.dir, c.maxDistance, c.shape, hit), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 2e-4f);
        // The reported point must lie on the ray at the expected distance, so point and distance
        // cannot drift apart.
        EXPECT_NEAR(glm::length(hit.point - (c.origin + c.dir * c.distance)), 0, 2e-4f);
        if (glm::length(c.normal) > 0) {
            EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-3f);
        }
    }
}

// Most pairs sit just to one side of contact. The box corner is 0.707 from the sphere's centre, so
// radius 0.75 reaches it and 0.7 does not. A box turned by 45 degrees has its corner at x = 1.414:
// a capsule whose side is at 1.9 - 0.45 = 1.45 clears it, one at 1.35 does not. The two turned
// boxes lie 2.83 apart along a shared face normal, more than the 2 their half-extents cover.
TEST(Shapes, OverlapsRespectOrientation) {
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    } cases[] = {
        {"sphere on box corner", WorldShape::Box(Vec3(0), Vec3(1)), WorldShape::Sphere(Vec3(1.5f, 1.5f, 0), 0.75f),
         true},
        {"sphere near box corner", WorldShape::Box(Vec3(0), Vec3(1)), WorldShape::Sphere(Vec3(1.5f, 1.5f, 0), 0.7f),
         false},
        // The bounds of two turned boxes overlap here, the boxes do not.
        {"turned boxes apart", WorldShape::Box(Vec3(0), Vec3(1), Yaw(45)),
         WorldShape::Box(Vec3(2, 0, 2), Vec3(1), Yaw(45)), false},
        {"turned boxes touching", WorldShape::Box(Vec3(0), Vec3(1), Yaw(45)),
         WorldShape::Box(Vec3(2.4f, 0, 0), Vec3(1)), true},
        {"capsule beside turned box", WorldShape::Box(Vec3(0, 1, 0), Vec3(1), Yaw(45)),
         WorldShape::Capsule(Vec3(1.9f, 1, 0), 0.45f, 2), false},
        {"capsule touching turned box", WorldShape::Box(Vec3(0, 1, 0), Vec3(1), Yaw(45)),
         WorldShape::Capsule(Vec3(1.8f, 1, 0), 0.45f, 2), true},
        {"capsule over a low box", WorldShape::Box(Vec3(0, 0.1f, 0), Vec3(1, 0.1f, 1)),
         WorldShape::Capsule(Vec3(0, 1.5f, 0), 0.5f, 2), false},
        {"capsules side by side", WorldShape::Capsule(Vec3(0, 1, 0), 0.5f, 2),
         WorldShape::Capsule(Vec3(0.99f, 1.5f, 0), 0.5f, 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OverlapShapes(c.a, c.b), c.overlap);
        // The answer must not depend on which shape comes first, so each pair is also asked the
        // other way round.
        EXPECT_EQ(OverlapShapes(c.b, c.a), c.overlap);
    }
}

// The wall's face is at x = 1 and the capsule's core at 1.3, a gap of 0.3. Radius 0.5 therefore
// sinks in by 0.2, and the normal points from the wall towards the capsule. At x = 1.6 the gap of
// 0.6 exceeds the radius.
TEST(Shapes, CapsuleIsPushedOutSidewaysFromAWall) {
    const WorldShape wall = WorldShape::Box(Vec3(0, 1, 0), Vec3(1, 1, 1));
    Penetration p;
    ASSERT_TRUE(CapsulePenetration(WorldShape::Capsule(Vec3(1.3f, 1, 0), 0.5f, 2), wall, p));
    EXPECT_NEAR(p.depth, 0.2f, 1e-3f);
    EXPECT_NEAR(glm::length(p.normal - Vec3(1, 0, 0)), 0, 1e-3f);
    EXPECT_FALSE(CapsulePenetration(WorldShape::Capsule(Vec3(1.6f, 1, 0), 0.5f, 2), wall, p));
}

// With the core inside the box there is no gap to measure a direction from, so the way out is the
// shortest one to a face. From z = 0.7 the face at z = 1 is 0.3 away, nearer than the other sides,
// the top or the bottom. The radius comes on top, because the whole capsule has to clear the face.
TEST(Shapes, CapsuleCoreInsideABoxLeavesByTheNearestFace) {
    const WorldShape wall = WorldShape::Box(Vec3(0, 2, 0), Vec3(3, 2, 1));
    Penetration p;
    ASSERT_TRUE(CapsulePenetration(WorldShape::Capsule(Vec3(0.5f, 1.5f, 0.7f), 0.5f, 2), wall, p));
    EXPECT_NEAR(glm::length(p.normal - Vec3(0, 0, 1)), 0, 1e-3f);
    EXPECT_NEAR(p.depth, 0.3f + 0.5f, 1e-3f);
}

TEST(Shapes, CapsuleAgainstTiltedAndUprightBoxesMatchesSampledDistance) {
    // Upright boxes take a closed form, tilted ones a search: both must agree
    // with the distance found by sampling the capsule's core densely.
    uint32_t seed = 17;
    auto rnd = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, and dividing by 2^24 gives a fraction from 0 to
        // just below 1.
        return lo + (hi - lo) * float(seed >> 8) / float(1 << 24);
    };
    int checked = 0;
    for (int i = 0; i < 400; ++i) {
        const bool tilted = i % 2 == 1;
        const Quat rot = QuatFromEuler(Vec3(tilted ? rnd(-40, 40) : 0, rnd(0, 360), tilted ? rnd(-40, 40) : 0));
        const WorldShape box = WorldShape::Box(Vec3(0, 1, 0), Vec3(rnd(0.2f, 2), rnd(0.2f, 2), rnd(0.2f, 2)), rot);
        const WorldShape cap = WorldShape::Capsule(Vec3(rnd(-3, 3), rnd(-1, 3), rnd(-3, 3)), 0.5f, 2);
        float sampled = INFINITY;
        // The core is 1 long (height 2 less two radii), so samples lie 0.0025 apart and both ends
        // are included. The nearest sample is at most 0.00125 from the true closest point, which
        // bounds how far the sampled distance can exceed the real one.
        for (int k = 0; k <= 400; ++k) {
            const Vec3 p = glm::mix(cap.segmentA(), cap.segmentB(), float(k) / 400);
            sampled = std::min(sampled, glm::length(box.ClosestPoint(p) - p));
        }
        if (std::fabs(sampled - cap.radius) < 0.01f) continue;  // too close to call by sampling
        SCOPED_TRACE(testing::Message() << "case " << i << (tilted ? " tilted" : " upright"));
        EXPECT_EQ(OverlapShapes(box, cap), sampled < cap.radius);
        Penetration p;
        ASSERT_EQ(CapsulePenetration(cap, box, p), sampled < cap.radius);
        // Near zero the core touches or enters the box, and the depth then also holds the way to a
        // face, so radius minus distance no longer describes it.
        if (sampled > 1e-3f && sampled < cap.radius) {
            EXPECT_NEAR(p.depth, cap.radius - sampled, 2e-3f);
        }
        ++checked;
    }
    // Guards against the skip above quietly emptying the test: over 300 of the 400 cases must
    // really be compared.
    EXPECT_GT(checked, 300);
}
