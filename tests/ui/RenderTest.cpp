// Draws through the real GL path offscreen; skipped where no GL exists.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/GL.h"
#include "engine/platform/Window.h"
#include "engine/text/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiRenderer.h"

namespace uitest {
namespace {

// Both context kinds the game ships on: desktop GL 3.3 core and GLES 3.0.
class UiRender : public UiTest, public ::testing::WithParamInterface<GlApi> {};

TEST_P(UiRender, LabelDrawsChineseAndLatinGlyphsOffscreen) {
    WindowConfig cfg;
    cfg.mode = WindowMode::Offscreen;
    cfg.api = GetParam();
    cfg.width = 640;
    cfg.height = 360;
    auto window = Window::Create(cfg);
    if (!window || !window->hasGL()) GTEST_SKIP() << "no offscreen GL context on this machine";
    Font* font = Text::font();
    ASSERT_NE(font, nullptr) << "install fonts-wqy-microhei or set LS_FONT";
    auto renderer = UiRenderer::Create(window->isEs());
    ASSERT_NE(renderer, nullptr);

    Screen::SetSize(640, 360);
    SceneObject* c = MakeCanvas("c");  // 1920x1080 reference at a third
    Image* panel = MakeImage("panel", c, {0, 300}, {900, 200});
    panel->color = Vec4(0.1f, 0.1f, 0.3f, 1);
    SceneObject* labelObj = MakeRect("label", panel->gameObject(), {0, 0}, {900, 200});
    Text* label = labelObj->AddComponent<Text>();
    label->SetText("开始游戏 Start");
    label->EditStyle().size = 64;
    label->EditStyle().hAlign = HAlign::Center;
    label->EditStyle().vAlign = VAlign::Middle;
    label->color = Vec4(1, 1, 0, 1);
    float u, v;
    font->atlas().SolidUv(u, v);
    SetSolidUv({u, v});

    window->BindFrameTarget();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    UiBatcher batcher;
    UiDrawList list;
    batcher.Build(list);
    renderer->Draw(list, font, 640, 360);
    EXPECT_LE(renderer->lastDrawCalls(), 2) << "panel and text share the glyph page";
    GLint program = 0, attached = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    ASSERT_NE(program, 0);
    glGetProgramiv(GLuint(program), GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, 0) << "the UI program draws without its shaders, which are freed";
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(window->ReadPixels(rgba));

    // Panel: 300x66 px centred at (320, 280) bottom-up, i.e. row 80 from the top.
    int yellow = 0, panelPx = 0, outside = 0;
    int minX = 640, maxX = 0;
    for (int y = 0; y < 360; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * 640 + x) * 4];
            const bool inPanel = x >= 171 && x < 469 && y >= 48 && y < 112;
            if (p[0] > 200 && p[1] > 200 && p[2] < 120) {
                ++yellow;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                if (!inPanel) ++outside;
            }
            if (inPanel && p[2] > 60 && p[0] < 40) ++panelPx;
        }
    }
    EXPECT_GT(yellow, 300) << "the label drew glyph pixels";
    EXPECT_EQ(outside, 0) << "text stays inside its panel";
    EXPECT_GT(panelPx, 8000) << "the plain-colour panel is there";
    EXPECT_GT(maxX - minX, 100) << "the whole line, not a single glyph (one is about 21 px)";
    EXPECT_LT(std::abs((minX + maxX) / 2 - 320), 12) << "centred";
}

INSTANTIATE_TEST_SUITE_P(Apis, UiRender, ::testing::Values(GlApi::Core33, GlApi::Es30),
                         [](const auto& info) { return info.param == GlApi::Core33 ? "Gl33" : "Es30"; });

}  // namespace
}  // namespace uitest
