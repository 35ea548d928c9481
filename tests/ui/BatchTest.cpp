/*
 * Builds small UI trees and checks what UiBatcher makes of them: how many draw commands and quads,
 * in which order, with which clip and at which pixel positions. Each batching test sets up
 * canvases and graphics with the fixture's helpers, calls Build once and reads the draw list. The
 * last test takes another route: it creates a whole panel from JSON, checks that fields and
 * references between objects were filled in, and then taps its button.
 */
#include "engine/ui/UiBatcher.h"

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace uitest {
namespace {

TEST_F(UiTest, PlainImagesShareOneDrawAndCanvasesDrawInSortingOrder) {
    SceneObject* top = MakeCanvas("top", 3);
    // Created second but sorted first: -2 draws before 3, so creation order can't explain the
    // result.
    SceneObject* bottom = MakeCanvas("bottom", -2);
    for (int i = 0; i < 5; ++i) MakeImage("a", bottom, {i * 10.f, 0}, {10, 10})->color = Vec4(1, 0, 0, 1);
    MakeImage("b", top, {0, 0}, {10, 10})->color = Vec4(0, 0, 1, 1);
    UiBatcher batcher;
    UiDrawList list;
    batcher.Build(list);
    ASSERT_EQ(list.commands.size(), 1u) << "solid quads from one atlas batch together";
    // Five quads from the lower canvas and one from the upper share a single command, even though
    // their colours and canvases differ, since colour is stored per vertex.
    EXPECT_EQ(list.quadCount(), 6);
    EXPECT_EQ(list.vertices.back().color, PackColor(Vec4(0, 0, 1, 1))) << "the higher canvas is drawn last";
}

TEST_F(UiTest, HiddenThingsAreNotDrawn) {
    SceneObject* c = MakeCanvas("c");
    MakeImage("shown", c, {0, 0}, {10, 10});
    // Each of the next images is left out for a different reason: inactive object, disabled
    // component, zero alpha, and finally a disabled canvas above it. Just the first one yields a
    // quad.
    MakeImage("inactive", c, {0, 0}, {10, 10})->gameObject()->SetActive(false);
    MakeImage("disabled", c, {0, 0}, {10, 10})->SetEnabled(false);
    MakeImage("clear", c, {0, 0}, {10, 10})->color.w = 0;
    SceneObject* hiddenCanvas = MakeCanvas("hidden");
    MakeImage("under hidden", hiddenCanvas, {0, 0}, {10, 10});
    hiddenCanvas->GetComponent<Canvas>()->SetEnabled(false);
    UiBatcher batcher;
    UiDrawList list;
    batcher.Build(list);
    EXPECT_EQ(list.quadCount(), 1);
}

TEST_F(UiTest, MaskClipsItsSubtreeInScreenPixels) {
    SceneObject* c = MakeCanvas("c");
    Image* view = MakeImage("view", c, {0, 0}, {200, 100});
    view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    MakeImage("item", view->gameObject(), {0, 0}, {500, 500});
    MakeImage("after", c, {0, 0}, {10, 10});
    UiBatcher batcher;
    UiDrawList list;
    batcher.Build(list);
    // The clipped item and the image after the mask can't share a command because their clips
    // differ. The check is fatal since both entries are indexed below.
    ASSERT_EQ(list.commands.size(), 2u);
    const UiClip& clip = list.commands[0].clip;
    EXPECT_TRUE(clip.on);
    // The 200 by 100 view is centred on (960, 540), so it spans x 860 to 1060 and y 490 to 590.
    // The 500 by 500 item doesn't widen that.
    EXPECT_EQ(Vec4(clip.x0, clip.y0, clip.x1, clip.y1), Vec4(860, 490, 1060, 590));
    EXPECT_FALSE(list.commands[1].clip.on);
    EXPECT_EQ(list.quadCount(), 2) << "the mask's own graphic is hidden";
}

TEST_F(UiTest, TextQuadsLandOnWholePixels) {
    if (!Text::font()) GTEST_SKIP() << "no UI font installed";
    Screen::SetSize(1280, 720);
    SceneObject* c = MakeCanvas("c");
    // The offset of 0.3 and 0.7 puts the label between pixels on purpose, so whole positions have
    // to come from rounding and not from the layout.
    SceneObject* r = MakeRect("label", c, {0.3f, 0.7f}, {600, 100});
    Text* t = r->AddComponent<Text>();
    t->SetText("开始游戏 Start");
    t->EditStyle().size = 44;
    UiBatcher batcher;
    UiDrawList list;
    batcher.Build(list);
    ASSERT_GT(list.quadCount(), 0);
    // Vertices come four to a quad, so a step of 4 looks at the first corner of each glyph.
    for (size_t i = 0; i < list.vertices.size(); i += 4) {
        EXPECT_FLOAT_EQ(list.vertices[i].pos.x, std::round(list.vertices[i].pos.x));
        EXPECT_FLOAT_EQ(list.vertices[i].pos.y, std::round(list.vertices[i].pos.y));
    }
}

TEST_F(UiTest, PanelBuildsFromTemplateData) {
    // The template names its components by type string, so the types must be registered before
    // Build looks them up.
    UiSystem::RegisterComponents();
    const auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(R"({
      "name": "TestPanel",
      "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "sortingOrder": 7},
        {"type": "CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}
      ],
      "children": [
        {"name": "btnStart", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [300, 100],
           "anchoredPosition": [0, 150]},
          {"type": "Image", "color": "#ff8000"},
          {"type": "Button", "targetGraphic": "btnStart"}
        ], "children": [
          {"name": "txt", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "开始游戏", "fontSize": 44, "alignment": "MiddleCenter", "color": [1, 1, 1, 1]}
          ]}
        ]},
        {"name": "tglSound", "components": [
          {"type": "RectTransform", "sizeDelta": [60, 60]},
          {"type": "Image"},
          {"type": "Toggle", "isOn": true, "graphic": "tglSound/check"}
        ], "children": [
          {"name": "check", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false}]}
        ]},
        {"name": "list", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 300]},
          {"type": "Image"}, {"type": "Mask"},
          {"type": "ScrollRect", "content": "list/content", "horizontal": false}
        ], "children": [
          {"name": "content", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 900]},
            {"type": "VerticalLayoutGroup", "spacing": 4, "padding": [0, 0, 0, 0], "childAlignment": "UpperCenter"}
          ]}
        ]}
      ]
    })"));
    // The shared document and the node to build are separate arguments; here the node is the
    // document's root.
    SceneObject* root = Templates::Build(doc, *doc, "prefab/TestPanel", nullptr);
    ASSERT_NE(root, nullptr);
    Canvas* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 7);

    SceneObject* btn = root->FindChild("btnStart");
    ASSERT_NE(btn, nullptr);
    auto* button = btn->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // References in the data are paths from the panel root, not from the object that holds them:
    // the button names itself "btnStart", and the scroll view reaches its own child as
    // "list/content".
    EXPECT_EQ(button->targetGraphic(), btn->GetComponent<Image>());
    // In "#ff8000" the green byte 80 is 128, giving 128 / 255, and alpha becomes 1 when the string
    // has none.
    EXPECT_EQ(btn->GetComponent<Image>()->color, Vec4(1, 128 / 255.f, 0, 1));
    const auto corners = RectTransform::Of(btn)->GetWorldCorners();
    // The button's centre sits 150 above the bottom edge and half its height is 50, so its lower
    // edge is at 150 - 50 = 100.
    EXPECT_NEAR(corners[0].y, 100, 1e-3) << "bottom-anchored 150 up, 100 tall";
    EXPECT_EQ(root->FindChild("btnStart/txt")->GetComponent<Text>()->text(), "开始游戏");

    Toggle* tgl = root->FindChild("tglSound")->GetComponent<Toggle>();
    ASSERT_NE(tgl, nullptr);
    EXPECT_TRUE(tgl->isOn());
    EXPECT_EQ(tgl->graphic(), root->FindChild("tglSound/check")->GetComponent<Image>());

    auto* scroll = root->FindChild("list")->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->content(), RectTransform::Of(root->FindChild("list/content")));

    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // This is the button's centre: anchored at half the 1920 width, 150 up. The label stretches
    // across the whole button, so the click has to arrive despite a child lying on top.
    Tap({960, 150});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
