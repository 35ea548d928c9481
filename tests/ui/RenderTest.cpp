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

    // At a third of the reference size, the 900x200 panel becomes about 300x66 pixels and the text
    // size of 64 about 21.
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
    // The panel has no sprite, so it samples the solid block in the glyph atlas. That uv must be
    // set before Build, which puts uvs into the vertices, and it lets panel and text share one
    // texture.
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
    // A linked program keeps working once its shaders are detached, but a deleted shader is only
    // freed when no program holds it, so the count must be 0. Starting at -1 keeps a failed query,
    // which writes nothing, from passing as 0.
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
            // The box is pulled in about a pixel from the panel's real edges, 170 to 470 and 47 to
            // 113, so that partly covered border pixels do not count.
            const bool inPanel = x >= 171 && x < 469 && y >= 48 && y < 112;
            // Glyph edges blend with the panel and may fall short of these limits, so mainly solid
            // strokes count as yellow. The panel colour itself is about (26, 26, 77), which the
            // test further down for panelPx accepts.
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

// Sprite pages made up on the spot: an 8x8 gradient tinted per page, with a
// count of how often each page was read, i.e. uploaded.
struct FakeSpritePages {
    std::vector<int> reads = std::vector<int>(3, 0);
    // The callback keeps a pointer to this object, so the object must outlive the renderer that
    // holds it.
    UiRenderer::SpritePageSource Source() {
        return [this](int page, const UiRenderer::SpritePageSize& size, const UiRenderer::SpritePageRows& rows) {
            // An unknown page or a refused size returns false before the read is counted, so reads
            // holds only pages whose rows were handed over.
            if (page < 0 || page >= static_cast<int>(reads.size()) || !size(8, 8)) return false;
            ++reads[page];
            for (int y = 0; y < 8; ++y) {
                uint8_t row[8 * 4];
                for (int x = 0; x < 8; ++x) {
                    // Blue tells the pages apart: 40, 120 and 200 for pages 0, 1 and 2.
                    const uint8_t texel[4] = {uint8_t(30 * x), uint8_t(30 * y), uint8_t(80 * page + 40), 255};
                    std::copy(texel, texel + 4, row + x * 4);
                }
                rows(y, 1, row);
            }
            return true;
        };
    }
};

// One quad over the whole 64x64 frame for each page given.
UiDrawList PagesList(std::initializer_list<int> pages) {
    UiDrawList list;
    for (int page : pages) {
        UiDrawCommand cmd;
        cmd.texture = {UiTextureKind::Sprite, page};
        // Taken before this page's own vertices are added, so it is 0 for the first page and 1 for
        // the second.
        cmd.firstQuad = list.quadCount();
        cmd.quadCount = 1;
        list.commands.push_back(cmd);
        const Vec2 corners[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
        for (const Vec2& c : corners) list.vertices.push_back({c, c / 64.0f, 0xffffffffu});
    }
    return list;
}

// Runs the renderer against counted pages on a clock set by the test, so idle time passes without
// waiting.
class SpritePageLifetime : public UiRender {
public:
    void SetUp() override {
        UiRender::SetUp();
        WindowConfig cfg;
        cfg.mode = WindowMode::Offscreen;
        cfg.api = GetParam();
        cfg.width = 64;
        cfg.height = 64;
        window = Window::Create(cfg);
        // A skip or fatal failure in SetUp keeps gtest from running the test body, so tests can
        // use the renderer without checking it.
        if (!window || !window->hasGL()) GTEST_SKIP() << "no offscreen GL context on this machine";
        renderer = UiRenderer::Create(window->isEs());
        ASSERT_NE(renderer, nullptr);
        renderer->SetSpritePageSource(pages.Source());
    }
    // No target is bound or cleared here: this is for steps where only page bookkeeping matters.
    // The time must be set before Draw, which judges idle pages by it.
    void DrawAt(double seconds, const UiDrawList& list) {
        Time::unscaledTime = seconds;
        renderer->Draw(list, nullptr, 64, 64);
    }
    std::vector<uint8_t> ShotAt(double seconds, const UiDrawList& list) {
        Time::unscaledTime = seconds;
        window->BindFrameTarget();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer->Draw(list, nullptr, 64, 64);
        std::vector<uint8_t> rgba;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(window->ReadPixels(rgba));
        return rgba;
    }
    // Members are destroyed in reverse order, so the renderer goes first, while its window and
    // page source still exist.
    FakeSpritePages pages;
    std::unique_ptr<Window> window;
    std::unique_ptr<UiRenderer> renderer;
};

TEST_P(SpritePageLifetime, IdlePageIsReleasedAndUploadedAgainWithTheSamePixels) {
    const double idle = UiRenderer::kSpritePageIdleSeconds;
    const std::vector<uint8_t> first = ShotAt(10, PagesList({0, 1}));
    ASSERT_EQ(renderer->liveSpritePages(), 2);
    ASSERT_FALSE(first.empty());
    // Byte 2 of the centre pixel is blue: 120 for page 1, but only 40 if page 0 were on top.
    EXPECT_GT(first[(32 * 64 + 32) * 4 + 2], 100) << "page 1 is what shows on top";

    // Page 1 was last drawn at 10, so its idle time equals the delay here. It is released only
    // once the delay is exceeded, as in the next draw.
    DrawAt(10 + idle, PagesList({0}));
    EXPECT_EQ(renderer->liveSpritePages(), 2) << "not yet idle for the whole delay";
    DrawAt(10 + idle + 0.1, PagesList({0}));
    EXPECT_EQ(renderer->liveSpritePages(), 1) << "page 1 gave its texture back";
    EXPECT_EQ(pages.reads[1], 1);

    const std::vector<uint8_t> again = ShotAt(10 + idle + 0.2, PagesList({0, 1}));
    EXPECT_EQ(pages.reads[1], 2) << "drawn again, page 1 was uploaded again";
    EXPECT_EQ(renderer->liveSpritePages(), 2);
    EXPECT_TRUE(again == first) << "the re-uploaded page draws the same pixels";
}

TEST_P(SpritePageLifetime, FirstPageAndPagesInUseStay) {
    const double idle = UiRenderer::kSpritePageIdleSeconds;
    DrawAt(0, PagesList({0, 2}));
    // Twice the delay passes at 60 frames a second. Page 2 stays because each draw renews its last
    // use; page 0 is not drawn again and stays because the first page is exempt.
    for (double t = 0; t < 2 * idle; t += 1.0 / 60) DrawAt(t, PagesList({2}));
    EXPECT_EQ(renderer->liveSpritePages(), 2);
    EXPECT_EQ(pages.reads[2], 1) << "page 2, drawn every frame, was never released and read again";

    // A frame that draws nothing still lets idle pages go.
    DrawAt(4 * idle, UiDrawList{});
    EXPECT_EQ(renderer->liveSpritePages(), 1) << "idle page 2 went, page 0 stays";
    EXPECT_EQ(pages.reads[0], 1);
}

// gtest instantiates suites by name, so the derived fixture needs its own line although UiRender
// uses the same values.
INSTANTIATE_TEST_SUITE_P(Apis, SpritePageLifetime, ::testing::Values(GlApi::Core33, GlApi::Es30),
                         [](const auto& info) { return info.param == GlApi::Core33 ? "Gl33" : "Es30"; });

INSTANTIATE_TEST_SUITE_P(Apis, UiRender, ::testing::Values(GlApi::Core33, GlApi::Es30),
                         [](const auto& info) { return info.param == GlApi::Core33 ? "Gl33" : "Es30"; });

}  // namespace
}  // namespace uitest
