/*
 * Checks that rects land where anchors, pivot, size and canvas scale put them. Tests set these
 * values on a RectTransform under a canvas and compare world corners, where index 0 is bottom-left
 * and 2 is top-right. At the 1920x1080 reference size one unit is one pixel and the canvas centre
 * is (960, 540); the scaling tests change the screen size first and then lay out the canvas.
 */
#include "engine/ui/RectTransform.h"

#include "UiFixture.h"

namespace uitest {
namespace {

// The rect's size is the distance between the anchors plus sizeDelta. Its pivot sits at the
// matching point between the anchors, moved by anchoredPosition. With the parent spanning (800,
// 400) to (1200, 600), a pivot of (0.25, 0.75) on a centred 100x100 child puts the minimum at 1000
// - 25 = 975 and 500 - 75 = 425.
struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 expectMin, expectMax;  // world corners; parent 400x200 centred at (1000, 500)
};

class RectLayout : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectLayout, PlacesCornersFromAnchorsPivotAndSize) {
    const AnchorCase& c = GetParam();
    SceneObject* canvas = MakeCanvas("c");
    // MakeRect takes an offset from the canvas centre, hence the subtraction to reach (1000, 500).
    SceneObject* parent = MakeRect("p", canvas, {1000 - 960, 500 - 540}, {400, 200});
    SceneObject* child = SceneObject::Create("child", parent);
    RectTransform* rt = child->AddComponent<RectTransform>();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    const auto corners = rt->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, c.expectMin.x, 1e-3) << c.name;
    EXPECT_NEAR(corners[0].y, c.expectMin.y, 1e-3) << c.name;
    EXPECT_NEAR(corners[2].x, c.expectMax.x, 1e-3) << c.name;
    EXPECT_NEAR(corners[2].y, c.expectMax.y, 1e-3) << c.name;
    EXPECT_NEAR(rt->anchoredPosition().x, c.anchoredPosition.x, 1e-3) << c.name;
}

// Under stretched anchors a negative sizeDelta is an inset shared by both sides: -20 makes the
// width 400 - 20 = 380, from 810 to 1190. Where the anchors coincide on an axis, as in the top
// edge case's y, sizeDelta is the size itself, 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        AnchorCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {950, 475}, {1050, 525}},
        AnchorCase{"centred and moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {20, -10}, {970, 465}, {1070, 515}},
        AnchorCase{"bottom-left corner, pivot bottom-left", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {5, 5}, {805, 405}, {835, 445}},
        AnchorCase{"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {30, 40}, {0, 0}, {1170, 560}, {1200, 600}},
        AnchorCase{"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {800, 400}, {1200, 600}},
        AnchorCase{"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {810, 420}, {1190, 580}},
        AnchorCase{"stretch width, top edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {800, 540}, {1200, 600}},
        AnchorCase{"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {100, 100}, {0, 0}, {975, 425}, {1075, 525}}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names, and they must be
        // unique after the replacement. The cast is needed because isalnum is undefined for
        // negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(UiTest, ResizingTheParentKeepsAnchorsAndMovedPositions) {
    SceneObject* canvas = MakeCanvas("c");
    SceneObject* parent = MakeRect("p", canvas, {0, 0}, {400, 200});
    RectTransform* prt = RectTransform::Of(parent);

    SceneObject* corner = SceneObject::Create("corner", parent);
    RectTransform* crt = corner->AddComponent<RectTransform>();
    crt->SetAnchors(Vec2(1, 0), Vec2(1, 0));
    crt->SetSizeDelta(Vec2(20, 20));
    crt->SetAnchoredPosition({-10, 10});

    SceneObject* fill = SceneObject::Create("fill", parent);
    RectTransform* frt = fill->AddComponent<RectTransform>();
    frt->SetAnchorMin(Vec2(0));
    frt->SetAnchorMax(Vec2(1));
    frt->SetSizeDelta(Vec2(0));

    // Code moved the corner by hand (a knob, a hidden button): the move must
    // survive the next resize.
    corner->transform().SetLocalPosition(corner->transform().localPosition() + Vec3(0, 5, 0));
    prt->SetSizeDelta(Vec2(800, 300));
    UiLayout::Rebuild(canvas);

    EXPECT_EQ(frt->rect().size(), Vec2(800, 300));
    // The hand move of 5 shows up in the anchored position, 10 + 5 = 15, and is not reset by the
    // resize.
    EXPECT_EQ(crt->anchoredPosition(), Vec2(-10, 15));
    const auto c = crt->GetWorldCorners();
    // The parent's right edge is now 960 + 400 = 1360. The corner's centre is 10 left of it and
    // its half width is 10, so its right side meets the edge.
    EXPECT_NEAR(c[2].x, 960 + 400 - 10 + 10, 1e-3);
}

TEST_F(UiTest, CanvasScalesReferenceToTheScreen) {
    struct C {
        int w, h;
        float match;
        float scale;
    };
    // The scale is (w / 1920)^(1 - match) * (h / 1080)^match, so match 0 follows the width and 1
    // the height. For 1440x1080 at 0.5 that is sqrt(0.75 * 1), about 0.866; a plain average would
    // give 0.875.
    const C cases[] = {
        {1920, 1080, 0, 1}, {1280, 720, 0, 2.f / 3}, {1280, 720, 1, 2.f / 3},
        {2340, 1080, 0, 2340.f / 1920}, {2340, 1080, 1, 1},
        {1440, 1080, 0.5f, std::sqrt(1440.f / 1920)},  // 4:3 tablet, halfway in log space
    };
    for (const C& c : cases) {
        Screen::SetSize(c.w, c.h);
        SceneObject* o = MakeCanvas("c");
        o->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        UiLayout::LayoutCanvas(*o->GetComponent<Canvas>());
        Canvas* canvas = o->GetComponent<Canvas>();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
        // A full-stretch child covers the screen exactly in pixels.
        SceneObject* full = SceneObject::Create("full", o);
        RectTransform* rt = full->AddComponent<RectTransform>();
        rt->SetAnchorMin(Vec2(0));
        rt->SetAnchorMax(Vec2(1));
        rt->SetSizeDelta(Vec2(0));
        rt->SetAnchoredPosition(Vec2(0));
        const auto corners = rt->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, 0, 1e-2);
        EXPECT_NEAR(corners[0].y, 0, 1e-2);
        EXPECT_NEAR(corners[2].x, c.w, 1e-2);
        EXPECT_NEAR(corners[2].y, c.h, 1e-2);
        // Each case builds its own canvas, so this one is removed before the next screen size is
        // set.
        SceneObject::Destroy(o);
        World::Get().RunEndOfFrame();
    }
}

TEST_F(UiTest, CanvasUnderAMovedParentStillCoversTheScreen) {
    SceneObject* base = SceneObject::Create("gamebase");
    base->transform().SetLocalPosition({300, -40, 7});
    base->transform().SetLocalScale({2, 2, 2});
    SceneObject* o = MakeCanvas("panel");
    o->SetParent(base, false);
    Screen::SetSize(1280, 720);
    // Layout has to cancel the parent's offset and scale. Left in, they would move the top edge
    // from 720 to 2 * 720 - 40 = 1400 and the left edge from 0 to 300.
    UiLayout::LayoutCanvas(*o->GetComponent<Canvas>());
    const auto corners = RectTransform::Of(o)->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-2);
    EXPECT_NEAR(corners[2].y, 720, 1e-2);
}

TEST_F(UiTest, WorldPointMapsIntoRectLocalSpace) {
    SceneObject* canvas = MakeCanvas("c");
    SceneObject* r = MakeRect("r", canvas, {100, 100}, {200, 100});
    RectTransform* rt = RectTransform::Of(r);
    EXPECT_EQ(rt->WorldToLocal({960 + 100, 540 + 100}), Vec2(0, 0));
    // The half size is 100x50, so an offset of (99, -49) is just inside and 101 just outside.
    EXPECT_TRUE(rt->ContainsWorldPoint({960 + 100 + 99, 540 + 100 - 49}));
    EXPECT_FALSE(rt->ContainsWorldPoint({960 + 100 + 101, 540 + 100}));
}

}  // namespace
}  // namespace uitest
