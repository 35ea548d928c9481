// Points in and out of every shape the effect rules lay on the ground.
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/rules/Effect.h"
#include "game/rules/ShapeChecker.h"
#include "game/tables/Table.h"

using engine::Quat;
using engine::Vec3;

namespace {

// One point tested against one shape. sizes is the radius for a circle, length and width for a
// rectangle, height and base width for a triangle, and radius and full angle in degrees for a fan.
struct ShapeCase {
    const char* what;
    int32_t shape;
    const char* sizes;
    const char* offset;
    Vec3 centre;
    float yaw;  // degrees about +y; 0 faces +z
    Vec3 point;
    bool inside;
};

// Builds an Effect from a row, places its selector, gives it a target at the point and reads the
// result that Check() leaves in checkOutCome. Each call adds a target object to the World, which
// the calling test clears with Reset().
bool Inside(const ShapeCase& c) {
    EffectCfg row;
    row.Id = 1;
    row.RangeSelector = c.shape;
    row.SelectorData = c.sizes;
    row.SelectorOffset = c.offset;
    Effect e(row, nullptr);
    EXPECT_NE(e.selector, nullptr) << c.what;
    // EXPECT_NE only records the failure and goes on, so this return keeps a null selector from
    // being used.
    if (!e.selector) return false;
    e.selector->SetPosAndRot(c.centre, engine::AngleAxis(c.yaw, Vec3(0, 1, 0)));
    engine::SceneObject* target = engine::SceneObject::Create("target");
    target->transform().SetPosition(c.point);
    e.selector->target = target;
    e.selector->Check();
    return e.selector->checkOutCome;
}

constexpr int32_t kRect = 1, kCircle = 2, kTriangle = 3, kFan = 4;

// Rectangle and triangle begin at the centre and reach forward. A 4;2 rectangle spans 1 to each
// side and includes its far end but not the line through its centre. A 4;2 triangle is 2 wide at
// the centre and narrows to a point at 4: at 3 its half width is 0.25, so 0.8 is out. A 90 fan
// opens 45 degrees to each side, so 27 is in and 48 is out. The circle's offset is not turned by
// the yaw.
const ShapeCase kCases[] = {
    {"circle edge counts, heights ignored", kCircle, "5", "None", Vec3(0, 3, 0), 0, Vec3(5, -2, 0), true},
    {"circle just outside", kCircle, "5", "None", Vec3(0), 0, Vec3(5.01f, 0, 0), false},
    {"circle offset moves it in world axes", kCircle, "1", "3;0", Vec3(0), 90, Vec3(3, 0, 0), true},
    {"circle offset leaves the old centre out", kCircle, "1", "3;0", Vec3(0), 90, Vec3(0), false},
    {"zero circle holds only its centre", kCircle, "0", "None", Vec3(1, 0, 1), 0, Vec3(1, 5, 1), true},
    {"rect near side edge", kRect, "4;2", "None", Vec3(0), 0, Vec3(0.9f, 0, 3), true},
    {"rect far end", kRect, "4;2", "None", Vec3(0), 0, Vec3(0, 0, 4), true},
    {"rect level with its centre is out", kRect, "4;2", "None", Vec3(0), 0, Vec3(0), false},
    {"rect past its side", kRect, "4;2", "None", Vec3(0), 0, Vec3(1.1f, 0, 1), false},
    {"rect behind", kRect, "4;2", "None", Vec3(0), 0, Vec3(0, 0, -1), false},
    {"rect turned to face +x", kRect, "4;2", "None", Vec3(0), 90, Vec3(3, 0, 0.5f), true},
    {"rect turned no longer covers +z", kRect, "4;2", "None", Vec3(0), 90, Vec3(0, 0, 3), false},
    {"zero-length rect holds nothing", kRect, "0;2", "None", Vec3(0), 0, Vec3(0, 0, 0.001f), false},
    {"triangle apex", kTriangle, "4;2", "None", Vec3(0), 0, Vec3(0, 0, 4), true},
    {"triangle base corner", kTriangle, "4;2", "None", Vec3(0), 0, Vec3(1, 0, 0), true},
    {"triangle middle", kTriangle, "4;2", "None", Vec3(0), 0, Vec3(0.2f, 0, 2), true},
    {"triangle beside its slope", kTriangle, "4;2", "None", Vec3(0), 0, Vec3(0.8f, 0, 3), false},
    {"triangle behind its base", kTriangle, "4;2", "None", Vec3(0), 0, Vec3(0, 0, -0.1f), false},
    {"flat triangle (height 0)", kTriangle, "0;2", "None", Vec3(0), 0, Vec3(0), false},
    {"flat triangle (width 0)", kTriangle, "4;0", "None", Vec3(0), 0, Vec3(0, 0, 2), false},
    {"fan 27 degrees off a 90 fan", kFan, "5;90", "None", Vec3(0), 0, Vec3(0.5f, 0, 1), true},
    {"fan 48 degrees off a 90 fan", kFan, "5;90", "None", Vec3(0), 0, Vec3(1, 0, 0.9f), false},
    {"fan beyond its radius", kFan, "5;90", "None", Vec3(0), 0, Vec3(0, 0, 5.1f), false},
    {"fan turned to face -z", kFan, "5;90", "None", Vec3(0), 180, Vec3(0, 0, -3), true},
    {"180 fan holds its own centre", kFan, "5;180", "None", Vec3(0), 0, Vec3(0), true},
    {"narrow fan does not", kFan, "5;170", "None", Vec3(0), 0, Vec3(0), false},
};

TEST(ShapeChecker, PointsInAndOutOfEachShape) {
    // Starts from an empty World, and the Reset at the end removes the targets that the cases
    // created.
    engine::World::Get().Reset();
    for (const ShapeCase& c : kCases) EXPECT_EQ(Inside(c), c.inside) << c.what;
    engine::World::Get().Reset();
}

TEST(ShapeChecker, TooFewSizesLeaveTheShapeEmptyAndNoTargetIsOutside) {
    engine::World::Get().Reset();
    // A rectangle needs length and width: one size reads as none.
    EXPECT_FALSE(Inside({"rect with one size", kRect, "4", "None", Vec3(0), 0, Vec3(0, 0, 1), false}));
    EffectCfg row;
    row.RangeSelector = kCircle;
    row.SelectorData = "5";
    Effect e(row, nullptr);
    e.selector->target = nullptr;
    // Without a target Check() must still store false and not read a position.
    e.selector->Check();
    EXPECT_FALSE(e.selector->checkOutCome);
    row.RangeSelector = 0;
    // The selector is chosen when an Effect is constructed, so the changed row needs a new one.
    // Range 0 names no shape and leaves the pointer null.
    EXPECT_EQ(Effect(row, nullptr).selector, nullptr);
    engine::World::Get().Reset();
}

}  // namespace
