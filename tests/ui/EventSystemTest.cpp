/*
 * Feeds touches, mouse moves and wheel steps into the input layer and checks which widget
 * EventSystem hands them to. A test places widgets around the screen centre, plays the pointer
 * frame by frame through the fixture's Tap and Frame helpers or by hand, and then reads click
 * counters or a recorded event log. By hand, each step goes in a fixed order: BeginFrame, inject
 * the input, then Process. Counters add up over a whole test, so later expectations include
 * earlier clicks.
 */
#include "engine/ui/EventSystem.h"

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {
namespace {

// Records every pointer event it hears, for routing tests.
struct Probe : Component, PointerHandler {
    // All bits are set by default, so the probe asks for every event. A test can narrow it to
    // leave out the kinds it doesn't care about.
    uint32_t mask = ~0u;
    std::vector<std::string> log;
    uint32_t HandledPointerEvents() const override { return mask; }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    void OnScroll(PointerEventData&) override { log.push_back("scroll"); }
};

struct Clicks {
    int count = 0;
    Button* Make(SceneObject* parent, const char* name, Vec2 pos, Vec2 size) {
        Image* img = UiTest::MakeImage(name, parent, pos, size);
        Button* b = img->gameObject()->AddComponent<Button>();
        // The listener keeps a pointer to this counter, so a Clicks object must stay where it is
        // for as long as its buttons can be clicked. One counter may serve several buttons.
        b->onClick.AddListener([this] { ++count; });
        return b;
    }
};

TEST_F(UiTest, TopmostCanvasTakesTheTap) {
    SceneObject* low = MakeCanvas("low", 0);
    SceneObject* high = MakeCanvas("high", 5);
    Clicks lowClicks, highClicks;
    lowClicks.Make(low, "a", {0, 0}, {200, 200});
    highClicks.Make(high, "b", {0, 0}, {200, 200});
    Tap(kCentre);
    EXPECT_EQ(highClicks.count, 1);
    EXPECT_EQ(lowClicks.count, 0);

    // Sorting order, not creation order, decides.
    high->GetComponent<Canvas>()->sortingOrder = -1;
    Tap(kCentre);
    EXPECT_EQ(lowClicks.count, 1);
}

TEST_F(UiTest, BlockerWithoutHandlerStopsThePointer) {
    SceneObject* low = MakeCanvas("hud", 0);
    SceneObject* popup = MakeCanvas("popup", 10);
    Clicks clicks;
    clicks.Make(low, "fire", {0, 0}, {200, 200});
    // A plain image with no handler component. It still ends the search for a target, so the
    // button on the canvas below doesn't hear of the tap.
    Image* dim = MakeImage("dim", popup, {0, 0}, {1920, 1080});
    Tap(kCentre);
    EXPECT_EQ(clicks.count, 0) << "a full-screen dim image swallows the tap";

    dim->raycastTarget = false;
    Tap(kCentre);
    EXPECT_EQ(clicks.count, 1);

    dim->raycastTarget = true;
    popup->GetComponent<Canvas>()->SetEnabled(false);
    Tap(kCentre);
    EXPECT_EQ(clicks.count, 2) << "a hidden panel blocks nothing";
}

TEST_F(UiTest, LaterSiblingIsOnTopAndChildrenOverParents) {
    SceneObject* c = MakeCanvas("c");
    Clicks first, second, child;
    Button* a = first.Make(c, "a", {0, 0}, {300, 300});
    second.Make(c, "b", {0, 0}, {100, 100});
    // Spans x 95 to 145 from the centre, inside its parent's 150 but clear of "b", which ends at
    // 50. The second tap therefore has just parent and child to choose from.
    child.Make(a->gameObject(), "a-child", {120, 0}, {50, 50});
    Tap(kCentre);
    EXPECT_EQ(second.count, 1);
    Tap(kCentre + Vec2(120, 0));
    EXPECT_EQ(child.count, 1);
    // Neither tap reaches "a" itself: the first is taken by its later sibling, the second by its
    // child, and the child's click isn't passed on to the parent.
    EXPECT_EQ(first.count, 0);
}

TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameWidget) {
    SceneObject* c = MakeCanvas("c");
    Clicks left, right;
    left.Make(c, "l", {-300, 0}, {200, 200});
    right.Make(c, "r", {300, 0}, {200, 200});
    // Pressed on one, released on the other (no drag handler, so no drag).
    Frame(1, TouchPhase::Began, kCentre + Vec2(-300, 0));
    Frame(1, TouchPhase::Moved, kCentre + Vec2(300, 0));
    Frame(1, TouchPhase::Ended, kCentre + Vec2(300, 0));
    EXPECT_EQ(left.count + right.count, 0);
    // Slid off and back on before release: still a click.
    Frame(1, TouchPhase::Began, kCentre + Vec2(-300, 0));
    // The centre lies in the gap between the buttons, which cover -400 to -200 and 200 to 400, so
    // the finger is off both for this frame.
    Frame(1, TouchPhase::Moved, kCentre);
    Frame(1, TouchPhase::Moved, kCentre + Vec2(-290, 0));
    Frame(1, TouchPhase::Ended, kCentre + Vec2(-290, 0));
    // A count of 1 also confirms that the first gesture added nothing.
    EXPECT_EQ(left.count, 1);
}

TEST_F(UiTest, CancelledTouchNeverClicks) {
    SceneObject* c = MakeCanvas("c");
    Clicks clicks;
    clicks.Make(c, "b", {0, 0}, {200, 200});
    Frame(1, TouchPhase::Began, kCentre);
    // Cancelled while still over the button, where an Ended would have clicked.
    Frame(1, TouchPhase::Cancelled, kCentre);
    EXPECT_EQ(clicks.count, 0);
}

TEST_F(UiTest, NonInteractableButtonBlocksButDoesNotFire) {
    SceneObject* low = MakeCanvas("low", 0);
    SceneObject* high = MakeCanvas("high", 1);
    Clicks below, above;
    below.Make(low, "below", {0, 0}, {200, 200});
    Button* b = above.Make(high, "above", {0, 0}, {200, 200});
    b->SetInteractable(false);
    Tap(kCentre);
    EXPECT_EQ(above.count, 0);
    // A disabled button still takes the hit, so the tap doesn't fall through to the button beneath
    // it.
    EXPECT_EQ(below.count, 0);
    EXPECT_EQ(b->targetGraphic()->tint, b->disabledColor);
}

TEST_F(UiTest, TwoFingersPressTwoButtonsAtOnce) {
    SceneObject* c = MakeCanvas("c");
    Clicks a, b;
    a.Make(c, "a", {-400, 0}, {200, 200});
    b.Make(c, "b", {400, 0}, {200, 200});
    // Both presses have to arrive in the same input frame, so the frame is put together by hand
    // here instead of calling Frame once per finger.
    Input::BeginFrame();
    Input::InjectTouch(1, TouchPhase::Began, kCentre + Vec2(-400, 0));
    Input::InjectTouch(2, TouchPhase::Began, kCentre + Vec2(400, 0));
    EventSystem::Process();
    Input::BeginFrame();
    // Finger 1 isn't mentioned in this frame; having no event means it stays down, not that it was
    // lifted.
    Input::InjectTouch(2, TouchPhase::Ended, kCentre + Vec2(400, 0));
    EventSystem::Process();
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(a.count, 0) << "finger 1 is still down";
    Frame(1, TouchPhase::Ended, kCentre + Vec2(-400, 0));
    EXPECT_EQ(a.count, 1);
}

TEST_F(UiTest, DragStartsOnlyPastTheThreshold) {
    SceneObject* c = MakeCanvas("c");
    Probe* p = MakeImage("p", c, {0, 0}, {400, 400})->gameObject()->AddComponent<Probe>();
    Frame(1, TouchPhase::Began, kCentre);
    Frame(1, TouchPhase::Moved, kCentre + Vec2(6, 0));
    // The distance is measured from the press point, not from the previous move: sqrt(36 + 49) =
    // 9.2 still counts as a still finger.
    Frame(1, TouchPhase::Moved, kCentre + Vec2(6, 7));  // 9.2 px from the press
    EXPECT_EQ(std::count(p->log.begin(), p->log.end(), "begin"), 0);
    // sqrt(64 + 49) = 10.6 passes the threshold though both steps since the press were short. This
    // move brings both "begin" and the first "drag".
    Frame(1, TouchPhase::Moved, kCentre + Vec2(8, 7));  // 10.6 px
    Frame(1, TouchPhase::Moved, kCentre + Vec2(30, 7));
    Frame(1, TouchPhase::Ended, kCentre + Vec2(30, 7));
    // On release the order is up, click, end of drag, then exit, since a lifted touch no longer
    // hovers anything.
    const std::vector<std::string> expected = {"enter", "down", "begin", "drag", "drag", "up", "click", "end", "exit"};
    EXPECT_EQ(p->log, expected) << "the probe is both press and drag target, so the click survives";
}

TEST_F(UiTest, DraggingAListUnderAButtonCancelsTheClick) {
    SceneObject* c = MakeCanvas("c");
    SceneObject* view = MakeImage("view", c, {0, 0}, {400, 400})->gameObject();
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    SceneObject* content = MakeRect("content", view, {0, 0}, {400, 1200});
    scroll->SetContent(RectTransform::Of(content));
    Clicks clicks;
    Button* b = clicks.Make(content, "item", {0, 0}, {300, 100});

    Frame(1, TouchPhase::Began, kCentre);
    EXPECT_TRUE(b->isPressed());
    // 40 px is well past the threshold. The button doesn't handle drags, so the gesture goes to
    // the ScrollRect above it in the tree, and the press is taken back before the finger lifts.
    Frame(1, TouchPhase::Moved, kCentre + Vec2(0, 40));
    EXPECT_FALSE(b->isPressed()) << "the drag took the pointer from the button";
    Frame(1, TouchPhase::Ended, kCentre + Vec2(0, 40));
    EXPECT_EQ(clicks.count, 0);

    // A fresh press must work normally again, so the cancelled click can't leave anything behind.
    Tap(kCentre + Vec2(0, 40));
    EXPECT_EQ(clicks.count, 1) << "a still tap on the moved item clicks";
}

TEST_F(UiTest, MaskedOutChildrenAreNotHit) {
    SceneObject* c = MakeCanvas("c");
    SceneObject* view = MakeImage("view", c, {0, 0}, {200, 200})->gameObject();
    view->AddComponent<Mask>();
    Clicks clicks;
    // The button covers y 250 to 350 above the centre while the masked view ends at 100, so it is
    // tapped squarely but clipped away.
    clicks.Make(view, "outside", {0, 300}, {100, 100});
    Tap(kCentre + Vec2(0, 300));
    EXPECT_EQ(clicks.count, 0);
}

TEST_F(UiTest, MouseHoverEntersAndExitsWithoutAPress) {
    SceneObject* c = MakeCanvas("c");
    Probe* p = MakeImage("p", c, {0, 0}, {200, 200})->gameObject()->AddComponent<Probe>();
    Input::BeginFrame();
    Input::InjectMouseMove(kCentre);
    EventSystem::Process();
    // Leaving takes a second frame, because enter and exit come from comparing what is under the
    // mouse at each Process.
    Input::BeginFrame();
    Input::InjectMouseMove({5, 5});
    EventSystem::Process();
    EXPECT_EQ(p->log, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(UiTest, WheelScrollGoesToTheHandlerUnderTheMouse) {
    SceneObject* c = MakeCanvas("c");
    Probe* p = MakeImage("p", c, {0, 0}, {200, 200})->gameObject()->AddComponent<Probe>();
    // The mouse also enters the probe in this frame, but with the mask cut down to scrolling the
    // log must hold nothing else.
    p->mask = kScroll;
    Input::BeginFrame();
    Input::InjectMouseMove(kCentre);
    Input::InjectScroll({0, 1});
    EventSystem::Process();
    EXPECT_EQ(p->log, std::vector<std::string>{"scroll"});
}

TEST_F(UiTest, HandlerDestroyedMidPressIsSkipped) {
    SceneObject* c = MakeCanvas("c");
    Clicks clicks;
    Button* b = clicks.Make(c, "b", {0, 0}, {200, 200});
    Frame(1, TouchPhase::Began, kCentre);
    SceneObject::Destroy(b->gameObject());
    // Destroy is carried out here at the end of the frame, so the button is really gone between
    // press and release. From this line on b must not be used.
    World::Get().RunEndOfFrame();
    Frame(1, TouchPhase::Ended, kCentre);
    EXPECT_EQ(clicks.count, 0);
}

TEST_F(UiTest, PressedButtonTintsItsGraphic) {
    SceneObject* c = MakeCanvas("c");
    Clicks clicks;
    Button* b = clicks.Make(c, "b", {0, 0}, {200, 200});
    Graphic* g = b->targetGraphic();
    g->color = Vec4(1, 0, 0, 0.5f);
    Frame(1, TouchPhase::Began, kCentre);
    // The pressed state goes into tint and leaves color alone, so a colour set by game code needs
    // no restoring afterwards.
    EXPECT_EQ(g->tint, Vec4(200 / 255.f, 200 / 255.f, 200 / 255.f, 1));
    EXPECT_EQ(g->color, Vec4(1, 0, 0, 0.5f)) << "colour set by game code is left alone";
    Frame(1, TouchPhase::Ended, kCentre);
    // Asks just that the pressed tint is gone, without fixing which tint follows the release.
    EXPECT_NE(g->tint, b->pressedColor);
}

}  // namespace
}  // namespace uitest
