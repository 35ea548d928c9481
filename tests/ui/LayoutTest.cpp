/*
 * Checks how layout groups place children and how a fitter sizes its own object. Each test builds
 * a small tree, calls UiLayout::Rebuild on the canvas and only then reads rects, since that call
 * applies the settings made before it. Expected positions are world coordinates with y up on a
 * 1920x1080 canvas centred at (960, 540).
 */
#include "engine/ui/Layout.h"

#include "UiFixture.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

SceneObject* Child(SceneObject* parent, const char* name, Vec2 size) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->AddComponent<RectTransform>()->SetSizeDelta(size);
    return o;
}

Vec2 TopLeft(SceneObject* o) { return Vec2(RectTransform::Of(o)->GetWorldCorners()[1]); }

TEST_F(UiTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    SceneObject* canvas = MakeCanvas("c");
    SceneObject* list = MakeRect("list", canvas, {0, 0}, {300, 600});  // top-left at (810, 840)
    auto* g = list->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the first child starts 10 right of 810 and 20 below
    // 840.
    g->padding = {10, 10, 20, 0};
    g->spacing = 5;
    SceneObject* a = Child(list, "a", {100, 50});
    SceneObject* hidden = Child(list, "hidden", {100, 999});
    hidden->SetActive(false);
    SceneObject* b = Child(list, "b", {200, 30});
    SceneObject* loose = Child(list, "loose", {10, 10});
    loose->AddComponent<LayoutElement>()->ignoreLayout = true;
    UiLayout::Rebuild(canvas);
    EXPECT_EQ(TopLeft(a), Vec2(820, 820));
    EXPECT_EQ(TopLeft(b), Vec2(820, 820 - 50 - 5)) << "inactive children take no room";
    // Width is the widest child plus padding, 220, and height is the sum, 105. Counting the
    // ignored child would add its 10 and one more gap of 5.
    EXPECT_EQ(g->PreferredSize(), Vec2(10 + 200 + 10, 20 + 50 + 5 + 30));
}

TEST_F(UiTest, HorizontalGroupAlignsAndExpands) {
    SceneObject* canvas = MakeCanvas("c");
    SceneObject* row = MakeRect("row", canvas, {0, 0}, {400, 100});  // x 760..1160, y 490..590
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    g->alignH = HAlign::Right;
    g->alignV = VAlign::Middle;
    SceneObject* a = Child(row, "a", {50, 20});
    SceneObject* b = Child(row, "b", {50, 40});
    UiLayout::Rebuild(canvas);
    // The children take 100 of the width, so they start at 1160 - 100 = 1060. Each is centred on y
    // 540 by its own height: tops at 540 + 10 and 540 + 20.
    EXPECT_EQ(TopLeft(a), Vec2(1060, 550));
    EXPECT_EQ(TopLeft(b), Vec2(1110, 560));

    g->childControlWidth = true;
    g->childForceExpandWidth = true;
    g->childControlHeight = true;
    g->childForceExpandHeight = true;
    UiLayout::Rebuild(canvas);
    // The two equal children share the width, 400 / 2 = 200, and the second starts at 760 + 200 =
    // 960.
    EXPECT_EQ(RectTransform::Of(a)->rect().size(), Vec2(200, 100));
    EXPECT_EQ(TopLeft(b), Vec2(960, 590));
}

TEST_F(UiTest, FitterSizesAListToItsRows) {
    SceneObject* canvas = MakeCanvas("c");
    SceneObject* list = MakeRect("list", canvas, {0, 0}, {300, 10});
    list->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 0; i < 4; ++i) Child(list, "row", {300, 80});
    Child(list, "tall", {300, 10})->AddComponent<LayoutElement>()->preferredHeight = 120;
    UiLayout::Rebuild(canvas);
    // Five children leave four gaps: 320 + 120 + 40 = 480. The tall row counts with its preferred
    // 120, not its own 10, and the width stays because only verticalFit is set.
    EXPECT_EQ(RectTransform::Of(list)->rect().size(), Vec2(300, 4 * 80 + 120 + 4 * 10));
}

TEST_F(UiTest, FitterFollowsWrappedText) {
    SceneObject* canvas = MakeCanvas("c");
    SceneObject* box = MakeRect("box", canvas, {0, 0}, {200, 10});
    Text* t = box->AddComponent<Text>();
    if (!Text::font()) GTEST_SKIP() << "no UI font installed";
    t->EditStyle().wrap = true;
    t->EditStyle().size = 32;
    t->SetText("开始游戏开始游戏开始游戏开始游戏");
    box->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    UiLayout::Rebuild(canvas);
    const float h = RectTransform::Of(box)->rect().height;
    EXPECT_NEAR(h, t->preferredHeight(), 1e-3);
    // At about 32 wide each, six characters fit a line of 200, so sixteen need three lines.
    EXPECT_GT(h, 2 * 32) << "sixteen characters cannot fit two lines of 200";
}

}  // namespace
}  // namespace uitest
