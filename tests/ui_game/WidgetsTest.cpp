/*
 * Exercises the click helpers around panels: the shared button cool-down, the lookup of an
 * element's screen position, the forwarding of pointer events and the grey tint of pressed images.
 * Most tests write a small template, register a plain HudBase under the same name and show it
 * before looking up its children. Input is injected as touches and handled by calling
 * EventSystem::Process directly, so no engine frames are needed.
 */
#include "PanelFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/BtnEvent.h"
#include "game/ui/EventTriggerListener.h"
#include "game/ui/HudCore.h"
#include "game/ui/PanelQuery.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/SyncBtnAni.h"

using namespace panels_test;

namespace {

class Widgets : public PanelTest {
protected:
    // Sends press and release in separate input frames with the same finger id, so they count as
    // one gesture. The point is in pixels with y counted from the bottom.
    static void Tap(engine::Vec2 p) {
        using engine::TouchPhase;
        for (TouchPhase ph : {TouchPhase::Began, TouchPhase::Ended}) {
            engine::Input::BeginFrame();
            engine::Input::InjectTouch(3, ph, p);
            engine::EventSystem::Process();
        }
        // A frame without touches follows, so the next tap does not start on top of the ended one.
        engine::Input::BeginFrame();
        engine::EventSystem::Process();
    }
};

TEST_F(Widgets, CoolDownButtonsShareHalfASecond) {
    // The cool-down time is static and outlives a test, so a value left by an earlier one could
    // block the first tap.
    BtnEvent::cdTime = 0;
    engine::SceneObject* o = engine::SceneObject::Create("buttons");
    auto* a = o->AddComponent<engine::Button>();
    auto* b = o->AddComponent<engine::Button>();
    int ranA = 0, ranB = 0;
    BtnEvent::BindEvent(a, [&] { ++ranA; });
    BtnEvent::BindEvent(b, [&] { ++ranB; });
    struct Case {
        double at;
        engine::Button* which;
        int a, b;
    };
    // A tap fires; another button 0.3 s later is dead; 0.5 s after the first it fires.
    for (const Case& c : {Case{1.0, a, 1, 0}, Case{1.3, b, 1, 0}, Case{1.5, b, 1, 1}, Case{1.7, a, 1, 1}}) {
        // Set by hand because no frames run here. The refused tap at 1.3 does not restart the
        // wait, or b would stay dead until 1.8; it fires at 1.5, exactly 0.5 s after the first.
        // That starts a new wait, so a is dead at 1.7.
        engine::Time::time = c.at;
        c.which->Press();
        EXPECT_EQ(ranA, c.a) << "tap at " << c.at;
        EXPECT_EQ(ranB, c.b) << "tap at " << c.at;
    }
}

TEST_F(Widgets, ClickElementsAreFoundInShownPanelsOnly) {
    WritePanel("Menu", R"([
      {"name": "btnGo", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [200, 100],
         "anchoredPosition": [-40, 20]},
        {"type": "Image"}, {"type": "Button"}]},
      {"name": "hidden", "active": false, "components": [{"type": "RectTransform"}]}
    ])");
    // Registering alone does not show the panel, so the first lookup must fail and give that as
    // the reason.
    HudCore::Register("Menu", std::make_unique<HudBase>());
    float x = 0, y = 0;
    std::string why;
    EXPECT_FALSE(PanelQuery::FindElement("Menu/btnGo", x, y, why));
    EXPECT_NE(why.find("not shown"), std::string::npos) << why;

    HudCore::Show("Menu", HudOpenType::AddOpen);
    ASSERT_TRUE(PanelQuery::FindElement("Menu/btnGo", x, y, why)) << why;
    // Centre at (1920 - 40 - 100, 20 + 50) px; y counts from the top.
    EXPECT_NEAR(x, 1780.0f / 1920, 1e-4);
    EXPECT_NEAR(y, 1 - 70.0f / 1080, 1e-4);

    // Four ways to fail while Menu is open: an inactive element, an unknown element, an
    // unregistered panel, and a path that names no element.
    EXPECT_FALSE(PanelQuery::FindElement("Menu/hidden", x, y, why));
    EXPECT_FALSE(PanelQuery::FindElement("Menu/nothing", x, y, why));
    EXPECT_FALSE(PanelQuery::FindElement("Nobody/btnGo", x, y, why));
    EXPECT_FALSE(PanelQuery::FindElement("Menu", x, y, why));

    int clicks = 0;
    HudCore::Get("Menu")->Find<engine::Button>("btnGo")->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(PanelQuery::FindElement("Menu/btnGo", x, y, why));
    // The lookup gives fractions of the screen with y from the top, while touches count pixels
    // from the bottom: (1 - y) * 1080 turns 1 - 70/1080 back into 70.
    Tap({x * 1920, (1 - y) * 1080});
    EXPECT_EQ(clicks, 1) << "the point found is where a tap presses the button";

    HudCore::CloseHud("Menu");
    EXPECT_FALSE(PanelQuery::FindElement("Menu/btnGo", x, y, why));
}

TEST_F(Widgets, TriggerListenerForwardsAClickInItsOrder) {
    WritePanel("Pad", R"([{"name": "pad", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}]}])");
    HudCore::Register("Pad", std::make_unique<HudBase>());
    HudCore::Show("Pad", HudOpenType::AddOpen);
    engine::SceneObject* pad = HudCore::Get("Pad")->Find("pad");
    EventTriggerListener* l = EventTriggerListener::Get(pad);
    EXPECT_EQ(EventTriggerListener::Get(pad), l) << "one listener per object";
    std::vector<std::string> order;
    l->onDown = [&](engine::PointerEventData&) { order.push_back("down"); };
    l->onUp = [&](engine::PointerEventData&) { order.push_back("up"); };
    l->onClick = [&](engine::PointerEventData&) { order.push_back("click"); };
    l->onClickObject = [&](engine::SceneObject* o) { order.push_back(o == pad ? "object" : "?"); };
    l->onClickVoid = [&] { order.push_back("void"); };
    l->onTrgClick = [&](engine::SceneObject* o) { order.push_back(o == pad ? "trg" : "?"); };
    // The middle of the 1920x1080 screen, where the 300x300 pad lies.
    Tap({960, 540});
    EXPECT_EQ(order, (std::vector<std::string>{"down", "up", "click", "object", "void", "trg"}));
}

TEST_F(Widgets, PressedImagesTurnGreyUntilReleased) {
    WritePanel("Fire", R"([{"name": "fire", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 300]}, {"type": "Image"}, {"type": "SyncBtnAni"}]}])");
    // The template names this component by its type, so it has to be registered before the panel
    // is built from it.
    engine::ComponentRegistry::Register<SyncBtnAni>("SyncBtnAni");
    HudCore::Register("Fire", std::make_unique<HudBase>());
    HudCore::Show("Fire", HudOpenType::AddOpen);
    auto* img = HudCore::Get("Fire")->Find<engine::Image>("fire");
    ASSERT_NE(img, nullptr);
    // Press and release are sent by hand instead of through Tap, because the colour has to be read
    // while the finger is still down.
    engine::Input::BeginFrame();
    engine::Input::InjectTouch(3, engine::TouchPhase::Began, {960, 540});
    engine::EventSystem::Process();
    // Only the colour darkens, to 200/255 or about 0.78; alpha stays at 1.
    EXPECT_NEAR(img->color.x, 200 / 255.f, 1e-5);
    EXPECT_NEAR(img->color.w, 1, 1e-5);
    engine::Input::BeginFrame();
    engine::Input::InjectTouch(3, engine::TouchPhase::Ended, {960, 540});
    engine::EventSystem::Process();
    EXPECT_EQ(img->color, engine::Vec4(1, 1, 1, 1));
}

}  // namespace
