/*
 * Instantiates the shipped touch panel, binds it and sends it a touch, to show that the control
 * positions come out of the template and that the knob follows the finger. The content folder and
 * the UI components are set up before the template is instantiated.
 */
#include "HeroFixture.h"

#include "engine/core/Paths.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

TEST_F(HeroTest, TheShippedTouchPanelPlacesTheControlsAndShowsTheKnob) {
    engine::Paths::SetContentDir(LS_CONTENT_DIR);
    engine::UiSystem::RegisterComponents();
    engine::SceneObject* root = engine::Templates::Instantiate("prefab/TouchPanel");
    ASSERT_NE(root, nullptr);
    for (const char* top : {"JoyStick", "btnatk", "btnAutoFireAtk"}) EXPECT_NE(root->FindChild(top), nullptr) << top;

    TouchPanel& panel = TouchPanel::Instance();
    panel.BindElement(root);
    EXPECT_EQ(panel.layout.stickCenter, engine::Vec2(350, 300));
    EXPECT_EQ(panel.layout.atkFromRight, engine::Vec2(250, 250));
    EXPECT_FLOAT_EQ(panel.maxoffset, 80);

    panel.Show();
    // The touch lands 200 to the right of the stick's centre, beyond maxoffset, so the knob stops
    // at 80 and the direction is a full 1.
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, engine::Vec2(350 + 200, 300));
    Frame();
    EXPECT_FLOAT_EQ(TouchPanel::hdir, 1);
    auto* knob = engine::RectTransform::Of(root->FindChild("JoyStick/move_btn"));
    ASSERT_NE(knob, nullptr);
    EXPECT_NEAR(knob->anchoredPosition().x, 80, 1e-3);
    EXPECT_FALSE(root->FindChild("btnatk")->activeSelf());  // automatic aim shows its own pad
    // The panel is a shared instance that outlives this test.
    panel.Close();
}

}  // namespace
