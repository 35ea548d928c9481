/*
 * Drives a ScrollRect with injected touches, wheel steps and scrollbar presses, then checks where
 * its content lands on the screen. Build makes a new canvas with viewport, content and bar; input
 * then runs through the EventSystem, and the content's world corners are read back. Each test
 * calls Build first, since the fixture's pointers start out null.
 */
#include "engine/ui/ScrollRect.h"

#include "UiFixture.h"

namespace uitest {
namespace {

// A 400x300 viewport in the middle of the screen with a 400 x `height`
// content anchored to its top.
class ScrollTest : public UiTest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;

    void Build(float height) {
        SceneObject* c = MakeCanvas("c");
        SceneObject* view = MakeImage("view", c, {0, 0}, {400, 300})->gameObject();
        scroll = view->AddComponent<ScrollRect>();
        // Without inertia the content rests where the release leaves it, so positions can be
        // compared exactly. Only the glide test switches it on.
        scroll->inertia = false;
        SceneObject* cont = SceneObject::Create("content", view);
        content = cont->AddComponent<RectTransform>();
        // Anchors and pivot both sit at the top centre, so an anchored position of 0 puts the
        // content's top edge on the viewport's top edge and extra height grows downwards.
        content->SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
        content->SetPivot(Vec2(0.5f, 1));
        content->SetSizeDelta(Vec2(400, height));
        content->SetAnchoredPosition(Vec2(0));
        scroll->SetContent(content);
        SceneObject* barObj = MakeImage("bar", c, {220, 0}, {20, 300})->gameObject();
        bar = barObj->AddComponent<Scrollbar>();
        scroll->SetVerticalScrollbar(bar);
    }
    // Corner 1 lies on the top edge and corner 0 on the bottom edge, with y growing upwards.
    float ContentTop() const { return content->GetWorldCorners()[1].y; }
    float ContentBottom() const { return content->GetWorldCorners()[0].y; }
    void Drag(Vec2 from, Vec2 to) {
        Frame(1, TouchPhase::Began, from);
        Frame(1, TouchPhase::Moved, from + (to - from) * 0.5f);
        Frame(1, TouchPhase::Moved, to);
        Frame(1, TouchPhase::Ended, to);
    }
};

// The 300-unit viewport is centred at y = 540, so its edges lie at 690 and 390.
constexpr float kViewTop = 540 + 150, kViewBottom = 540 - 150;

TEST_F(ScrollTest, DragFollowsThePointerInsideTheBounds) {
    Build(1000);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4) << "starts at the top";
    Drag(kCentre, kCentre + Vec2(0, 200));
    EXPECT_NEAR(ContentTop(), kViewTop + 200, 1e-3);
    // Content of 1000 in a viewport of 300 leaves 700 to travel. Having used 200 of it, the
    // position is 1 - 200/700, about 0.714.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 200.f / 700, 1e-4);
    EXPECT_NEAR(bar->value(), scroll->normalizedPosition().y, 1e-4);
    EXPECT_NEAR(bar->size(), 0.3f, 1e-4);
}

TEST_F(ScrollTest, DragIsClampedAtBothEnds) {
    Build(1000);
    Drag(kCentre, kCentre + Vec2(0, 2000));
    EXPECT_NEAR(ContentBottom(), kViewBottom, 1e-3) << "the last item stops at the bottom edge";
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4);
    Drag(kCentre, kCentre - Vec2(0, 5000));
    EXPECT_NEAR(ContentTop(), kViewTop, 1e-3);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4);
}

TEST_F(ScrollTest, ShortContentStaysAtTheTop) {
    Build(100);
    Drag(kCentre, kCentre + Vec2(0, 120));
    EXPECT_NEAR(ContentTop(), kViewTop, 1e-3);
    Drag(kCentre, kCentre - Vec2(0, 120));
    EXPECT_NEAR(ContentTop(), kViewTop, 1e-3);
}

TEST_F(ScrollTest, HorizontalDragIsIgnoredByAVerticalList) {
    Build(1000);
    const float x = content->GetWorldCorners()[0].x;
    Drag(kCentre, kCentre + Vec2(150, 30));
    EXPECT_NEAR(content->GetWorldCorners()[0].x, x, 1e-3);
    EXPECT_NEAR(ContentTop(), kViewTop + 30, 1e-3);
}

TEST_F(ScrollTest, WheelAndNormalizedPositionAreClampedToo) {
    Build(1000);
    Input::BeginFrame();
    Input::InjectMouseMove(kCentre);
    Input::InjectScroll({0, -3});  // wheel down: see further down the list
    EventSystem::Process();
    EXPECT_NEAR(ContentTop(), kViewTop + 3 * scroll->scrollSensitivity, 1e-3);
    scroll->SetVerticalNormalizedPosition(-4);
    EXPECT_NEAR(ContentBottom(), kViewBottom, 1e-3);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(ContentTop(), kViewTop, 1e-3);
}

TEST_F(ScrollTest, DraggingTheScrollbarScrollsTheList) {
    Build(1000);
    // The bar's handle spans 30% of its 300 px track; the pointer holds its middle.
    Frame(1, TouchPhase::Began, {960 + 220, kViewBottom + 45});
    // The 90 px handle held at its middle, 45 px above the track's bottom, covers 0 to 90. That is
    // its lowest place, so the press alone gives 0.
    EXPECT_NEAR(bar->value(), 0, 1e-3);
    EXPECT_NEAR(ContentBottom(), kViewBottom, 1e-3);
}

TEST_F(ScrollTest, GlideAfterReleaseStopsAtTheEnd) {
    Build(1000);
    scroll->inertia = true;
    // The step is set by hand because the test calls OnUpdate itself.
    Time::unscaledDeltaTime = 1.0f / 60;
    Frame(1, TouchPhase::Began, kCentre);
    Frame(1, TouchPhase::Moved, kCentre + Vec2(0, 60));
    Frame(1, TouchPhase::Moved, kCentre + Vec2(0, 120));
    Frame(1, TouchPhase::Ended, kCentre + Vec2(0, 120));
    EXPECT_GT(scroll->velocity().y, 0);
    const float released = ContentTop();
    scroll->OnUpdate();
    EXPECT_GT(ContentTop(), released) << "keeps moving after the finger lifts";
    // 600 steps of 1/60 s are ten seconds, long enough for the glide to run out.
    for (int i = 0; i < 600; ++i) scroll->OnUpdate();
    EXPECT_LE(ContentBottom(), kViewBottom + 1e-3);
    EXPECT_GE(ContentTop(), kViewTop);
    EXPECT_EQ(scroll->velocity(), Vec2(0));
}

}  // namespace
}  // namespace uitest
