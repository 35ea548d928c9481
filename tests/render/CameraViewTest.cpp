/*
 * Checks the camera's conversions between world, viewport and screen, its layer mask and frustum,
 * and the fitting of the shadow box to what the camera sees. Cam builds a 1280 x 720 view, and the
 * tests project points whose place on screen can be worked out by hand. World +z is forward, +y is
 * up, screen y grows upwards, and the z of a screen point is its depth. The shadow tests join both
 * halves: camera rays find ground points, which the light's matrix must then place inside the map.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraView.h"
#include "engine/render/ShadowFit.h"

using namespace engine;

namespace {
// The default quaternion is the identity, w first, so the camera looks along +z.
CameraView Cam(const Vec3& pos, const Quat& rot = Quat(1, 0, 0, 0)) {
    CameraView c;
    c.position = pos;
    c.rotation = rot;
    c.pixelWidth = 1280;
    c.pixelHeight = 720;
    return c;
}
}  // namespace

TEST(CameraView, WorldDirectionsLandOnTheMatchingSideOfTheScreen) {
    const CameraView cam = Cam(Vec3(0));
    struct Case {
        Vec3 world;
        int dx, dy;  // sign of the offset from the screen centre
    } cases[] = {
        {Vec3(0, 0, 10), 0, 0},
        {Vec3(2, 0, 10), +1, 0},
        {Vec3(-2, 0, 10), -1, 0},
        {Vec3(0, 2, 10), 0, +1},
        {Vec3(0, -2, 10), 0, -1},
    };
    for (const Case& c : cases) {
        Vec3 s = cam.WorldToScreenPoint(c.world);
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        // Half a pixel either way counts as centred, which absorbs float rounding.
        auto sign = [](float v) { return v > 0.5f ? 1 : (v < -0.5f ? -1 : 0); };
        EXPECT_EQ(sign(s.x - 640), c.dx);
        EXPECT_EQ(sign(s.y - 360), c.dy);
        EXPECT_NEAR(s.z, 10, 1e-4);
    }
}

// fovY is the full vertical angle, so the edge lies at half of it. At depth 10 that is 10 x tan 25
// degrees, about 4.66 up, and 1280 / 720 times as much, about 8.29, to the right.
TEST(CameraView, VerticalFieldOfViewSpansTheScreenHeight) {
    CameraView cam = Cam(Vec3(0));
    cam.fovY = 50;
    // A point on the upper edge of the view cone sits on the top pixel row.
    const float t = std::tan(glm::radians(25.f));
    Vec3 top = cam.WorldToScreenPoint(Vec3(0, 10 * t, 10));
    EXPECT_NEAR(top.y, 720, 0.05);
    Vec3 right = cam.WorldToScreenPoint(Vec3(10 * t * cam.aspect(), 0, 10));
    EXPECT_NEAR(right.x, 1280, 0.05);
}

TEST(CameraView, GameCameraSeesTheHeroBelowCentreAndRightIsRight) {
    // Behind and above the hero, looking at him.
    const Vec3 hero(5, 0, 7);
    CameraView cam = Cam(hero + Vec3(0, 8, -8.6f));
    // The aim point is 2 units ahead of the hero, which is what puts the hero himself below the
    // centre.
    cam.rotation = LookRotation(hero + Vec3(0, 0, 2) - cam.position);
    Vec3 s = cam.WorldToScreenPoint(hero);
    EXPECT_LT(s.y, 360);
    EXPECT_GT(cam.WorldToScreenPoint(hero + Vec3(1, 0, 0)).x, s.x);
    EXPECT_GT(cam.WorldToScreenPoint(hero + Vec3(0, 0, 3)).y, s.y);  // ahead is up the screen
}

TEST(CameraView, ScreenToWorldInvertsWorldToScreen) {
    CameraView cam = Cam(Vec3(1, 8, -8.6f), QuatFromEuler(Vec3(43, 20, 0)));
    const Vec3 points[] = {Vec3(0), Vec3(3, 1, 4), Vec3(-6, 0, 12), Vec3(1, 2, 0)};
    for (const Vec3& p : points) {
        Vec3 s = cam.WorldToScreenPoint(p);
        ASSERT_GT(s.z, 0);
        // The depth in s.z picks the point along the pixel's ray, so the whole vector has to be
        // passed back.
        Vec3 back = cam.ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0, 1e-3) << p.x << "," << p.y << "," << p.z;
        Ray r = cam.ScreenToWorldRay(Vec2(s));
        Vec3 toP = Normalized(p - cam.position);
        // A dot product of two unit vectors near 1 means that they point the same way.
        EXPECT_NEAR(glm::dot(r.direction, toP), 1, 1e-5);
    }
}

TEST(CameraView, CentreRayIsForwardAndPointsBehindHaveNegativeDepth) {
    CameraView cam = Cam(Vec3(0, 3, 0), QuatFromEuler(Vec3(30, 45, 0)));
    Ray r = cam.ScreenToWorldRay(Vec2(640, 360));
    EXPECT_NEAR(glm::dot(r.direction, cam.forward()), 1, 1e-5);
    EXPECT_LT(cam.WorldToViewportPoint(cam.position - cam.forward() * 4.f).z, 0);
}

TEST(CameraView, CullingMaskChecksSingleLayers) {
    CameraView cam;
    cam.cullingMask = kAllLayers & ~LayerBit(8);
    EXPECT_TRUE(cam.SeesLayer(0));
    EXPECT_TRUE(cam.SeesLayer(31));
    EXPECT_FALSE(cam.SeesLayer(8));
    // Valid layers run from 0 to 31; numbers outside must be turned away before they are used as a
    // bit position.
    EXPECT_FALSE(cam.SeesLayer(32));  // no such layer
    EXPECT_FALSE(cam.SeesLayer(-1));
}

TEST(Frustum, KeepsSpheresInViewAndDropsOnesOutside) {
    CameraView cam = Cam(Vec3(0));
    cam.farPlane = 100;
    Frustum f = Frustum::FromMatrix(cam.ViewProjection());
    EXPECT_TRUE(f.IntersectsSphere(Vec3(0, 0, 10), 1));
    EXPECT_TRUE(f.IntersectsSphere(Vec3(0, 0, -0.5f), 1));  // straddles the near plane
    EXPECT_FALSE(f.IntersectsSphere(Vec3(0, 0, -10), 1));
    EXPECT_FALSE(f.IntersectsSphere(Vec3(0, 0, 150), 1));
    EXPECT_FALSE(f.IntersectsSphere(Vec3(10000, 10000, 10000), 3));
    EXPECT_FALSE(f.IntersectsSphere(Vec3(50, 0, 10), 1));
}

namespace {
// Maps the light's -1 to 1 range onto texels, so 0 lands on 512 in a map of 1024. Depth stays in
// -1 to 1.
Vec3 ShadowUv(const Mat4& lightVp, const Vec3& p, int res) {
    Vec4 c = lightVp * Vec4(p, 1);
    Vec3 n = Vec3(c) / c.w;
    return Vec3((n.x * 0.5f + 0.5f) * float(res), (n.y * 0.5f + 0.5f) * float(res), n.z);
}
}  // namespace

TEST(ShadowFit, CoversTheGroundTheCameraSees) {
    CameraView cam = Cam(Vec3(0, 8, -8.6f));
    cam.rotation = LookRotation(Vec3(0, 0, 0) - cam.position);
    const Vec3 light = Normalized(Vec3(-0.35f, -1, 0.45f));
    Mat4 vp = FitShadowBox(cam, light, 45, 1024);
    const Vec2 screenPts[] = {{640, 360}, {0, 0}, {1280, 0}, {640, 600}, {0, 720}};
    for (const Vec2& sp : screenPts) {
        Ray r = cam.ScreenToWorldRay(sp);
        // The ray must point down, or the division below would give no ground point ahead of the
        // camera.
        ASSERT_LT(r.direction.y, 0);
        float t = -r.origin.y / r.direction.y;
        // Ground beyond the shadow distance of 45 passed to FitShadowBox need not be covered.
        if (t > 45) continue;
        Vec3 g = ShadowUv(vp, r.GetPoint(t), 1024);
        EXPECT_GT(g.x, 0);
        EXPECT_LT(g.x, 1024);
        EXPECT_GT(g.y, 0);
        EXPECT_LT(g.y, 1024);
        EXPECT_GT(g.z, -1);
        EXPECT_LT(g.z, 1);
    }
    // A tall caster near the hero still falls inside the depth range.
    Vec3 top = ShadowUv(vp, Vec3(0, 6, 0), 1024);
    EXPECT_GT(top.z, -1);
}

TEST(ShadowFit, FollowingTheHeroMovesTheMapByWholeTexels) {
    // Texel snapping: a fixed world point keeps its sub-texel position as the
    // camera slides, so shadow edges do not crawl.
    const Vec3 light = Normalized(Vec3(-0.35f, -1, 0.45f));
    const Vec3 probe(2, 0, 3);
    Vec3 first{0};
    // The steps are deliberately uneven, so the camera rarely moves by a whole number of texels
    // itself. Its angle to the hero stays the same, which leaves the map's position as the thing
    // that changes.
    for (int i = 0; i < 6; ++i) {
        Vec3 hero(0.137f * float(i), 0, 0.291f * float(i));
        CameraView cam = Cam(hero + Vec3(0, 8, -8.6f));
        cam.rotation = LookRotation(hero - cam.position);
        Vec3 uv = ShadowUv(FitShadowBox(cam, light, 45, 1024), probe, 1024);
        if (i == 0) {
            first = uv;
            continue;
        }
        Vec2 d = Vec2(uv) - Vec2(first);
        // The shift from the first frame must be a whole number, within 0.02 of a texel.
        EXPECT_NEAR(d.x, std::round(d.x), 2e-2) << i;
        EXPECT_NEAR(d.y, std::round(d.y), 2e-2) << i;
    }
}
