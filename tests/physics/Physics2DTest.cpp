// Touch-zone rectangles: which one lies under a point, and which is on top.
#include <vector>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/Collider2D.h"

using namespace physics_test;

using TouchZones = PhysicsFixture;

namespace {

// The position is local to the parent, so a nested zone is placed relative to its parent's origin;
// the offset then shifts the rectangle within the zone's own, possibly turned and scaled, space.
BoxCollider2D* Zone(const char* name, const char* tag, SceneObject* parent, Vec2 pos, Vec2 size,
                    Vec2 offset = Vec2(0)) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->SetTag(tag);
    o->transform().SetLocalPosition(Vec3(pos, 0));
    auto* z = o->AddComponent<BoxCollider2D>();
    z->size = size;
    z->offset = offset;
    return z;
}

}  // namespace

TEST_F(TouchZones, PointTestFindsTheZoneUnderThePoint) {
    SceneObject* panel = SceneObject::Create("TouchPanel");
    BoxCollider2D* move = Zone("JoyEdge", "Respawn", panel, Vec2(-480, 0), Vec2(960, 1080));
    BoxCollider2D* fire = Zone("AtkArea", "AtkEdge", panel, Vec2(480, 0), Vec2(960, 1080));
    // The zones are centred 480 either side of the middle, so they cover x -960..0 and 0..960,
    // both with y -540..540. The misses lie 10 past the right edge and 60 above the top.
    struct Case {
        Vec3 point;
        BoxCollider2D* expected;
    } cases[] = {{Vec3(-700, 200, 5), move},   // depth does not matter
                 {Vec3(300, -500, 0), fire},
                 {Vec3(-960, 540, 0), move},  // corner, edges included
                 {Vec3(970, 0, 0), nullptr},
                 {Vec3(0, 600, 0), nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(Physics2D::PointTest(c.point), c.expected);
    }
    EXPECT_EQ(Physics2D::PointTest(Vec3(-700, 0, 0))->gameObject()->tag(), "Respawn");
}

TEST_F(TouchZones, LaterSiblingsAndChildrenAreOnTop) {
    SceneObject* panel = SceneObject::Create("TouchPanel");
    BoxCollider2D* back = Zone("back", "Respawn", panel, Vec2(0), Vec2(400, 400));
    BoxCollider2D* front = Zone("front", "AtkEdge", panel, Vec2(50, 0), Vec2(400, 400));  // x -150..250
    BoxCollider2D* badge = Zone("badge", "", back->gameObject(), Vec2(-150, 0), Vec2(100, 50));  // x -200..-100
    // x = 150 lies in both large zones, as back spans -200..200. x = -170 is left of front, which
    // leaves only back and its child, and x = -120 is inside all three.
    EXPECT_EQ(Physics2D::PointTest(Vec3(150, 0, 0)), front);
    EXPECT_EQ(Physics2D::PointTest(Vec3(-170, 0, 0)), badge) << "a child is drawn over its parent";
    std::vector<BoxCollider2D*> all;
    ASSERT_EQ(Physics2D::PointTestAll(Vec3(-120, 0, 0), all), 3);
    // Front comes before badge because a later sibling beats the earlier sibling's whole subtree,
    // not just that sibling.
    EXPECT_EQ(all[0], front);
    EXPECT_EQ(all[1], badge);
    EXPECT_EQ(all[2], back);
    // Hidden zones take no touches; re-ordering changes who is on top.
    front->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::PointTest(Vec3(150, 0, 0)), back);
    // Front must be active again before the re-order, or the last check would pass merely because
    // it is hidden.
    front->gameObject()->SetActive(true);
    front->gameObject()->SetSiblingIndex(0);
    EXPECT_EQ(Physics2D::PointTest(Vec3(150, 0, 0)), back);
}

TEST_F(TouchZones, RectangleTurnsScalesAndShiftsWithItsObject) {
    SceneObject* canvas = SceneObject::Create("canvas");
    canvas->transform().SetLocalScale(Vec3(0.5f, 0.5f, 1));
    BoxCollider2D* z = Zone("zone", "AtkEdge", canvas, Vec2(200, 0), Vec2(100, 20), Vec2(50, 0));
    z->transform().SetLocalEulerAngles(Vec3(0, 0, 90));
    // Centre in world: (200 * 0.5, 0); the offset and long side now run up y.
    EXPECT_TRUE(z->Contains(Vec3(100, 25, 0)));
    // The offset of 50 turns to point up y and is halved to 25, and the size 100 x 20 becomes 10
    // wide and 50 tall. The zone thus covers x 95..105 and y 0..50, and these points sit just
    // inside or just outside those edges.
    EXPECT_TRUE(z->Contains(Vec3(104, 49, 0)));
    EXPECT_FALSE(z->Contains(Vec3(100, -1, 0)));
    EXPECT_FALSE(z->Contains(Vec3(106, 25, 0)));
}
