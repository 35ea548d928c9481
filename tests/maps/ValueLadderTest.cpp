// Readability from the run camera: on every map the hero's jacket is
// brighter than most of the frame (ground darkest, characters brightest).
// Renders offscreen; skipped where no GL context can be had.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "tests/maps/MapFixture.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 180;

class ValueLadder : public mapstest::ContentTest, public ::testing::WithParamInterface<int> {
protected:
    // Window and renderer are created once and shared by the suite's seven maps. s_renderer stays
    // null if there is no window or GL, or if Init fails, and SetUp reads that as the signal to
    // skip.
    static void SetUpTestSuite() {
        WindowConfig wc;
        wc.mode = WindowMode::Offscreen;
        wc.width = kW;
        wc.height = kH;
        s_window = Window::Create(wc);
        if (s_window && s_window->hasGL()) {
            s_renderer = std::make_unique<Renderer>();
            if (!s_renderer->Init(*s_window)) s_renderer.reset();
        }
    }
    static void TearDownTestSuite() {
        // World objects go first, then the renderer, and the window last, because the renderer was
        // initialised on that window's GL context.
        World::Get().Reset();
        s_renderer.reset();
        s_window.reset();
    }
    void SetUp() override {
        // The skip returns before the base set-up has created the log. TearDown still runs, and
        // resetting an empty pointer does nothing.
        if (!s_renderer) GTEST_SKIP() << "no offscreen GL context on this machine (no EGL/Mesa)";
        ContentTest::SetUp();
        // The screen size matches the window's, so a projected point can be used as a pixel
        // position in the image read back.
        Screen::SetSize(kW, kH);
    }
    static inline std::unique_ptr<Window> s_window;
    static inline std::unique_ptr<Renderer> s_renderer;
};

// Weights red, green and blue 3:6:1 over four bytes per pixel, giving 0 to 255; (100, 50, 20)
// gives 62.
int Luma(const std::vector<uint8_t>& px, int x, int y) {
    const size_t i = (size_t(y) * kW + size_t(x)) * 4;
    return (px[i] * 3 + px[i + 1] * 6 + px[i + 2]) / 10;
}

TEST_P(ValueLadder, HeroStandsOutFromTheGround) {
    ASSERT_TRUE(scenekit::LoadScene(mapstest::MapName(GetParam())));
    SceneObject* hero = Templates::Instantiate("prefab/player");
    ASSERT_NE(hero, nullptr);
    // Cancels the model's own yaw of 330 degrees, as the controller would, so its back is to the
    // camera.
    hero->transform().SetLocalEulerAngles(Vec3(0, 30, 0));
    SceneObject* cam = SceneObject::Find("PlayerCamera");
    ASSERT_NE(cam, nullptr);
    scenekit::Step(5);
    RenderScene(World::Get(), *s_renderer);
    std::vector<uint8_t> px;
    ASSERT_TRUE(s_window->ReadPixels(px));

    // The jacket: the middle of the hero's back at chest height.
    const Vec3 s = cam->GetComponent<Camera>()->WorldToScreenPoint(Vec3(0, 1.2f, 0));
    // Screen y counts upwards and image rows downwards, hence the flip. The clamp keeps the 3x3
    // samples inside the image.
    const int hx = std::clamp(int(s.x), 2, kW - 3), hy = std::clamp(kH - 1 - int(s.y), 2, kH - 3);
    int jacket = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) jacket = std::max(jacket, Luma(px, hx + dx, hy + dy));
    std::vector<int> all;
    for (int y = 0; y < kH; y += 3)
        for (int x = 0; x < kW; x += 3) all.push_back(Luma(px, x, y));
    // Every third pixel each way gives 107 * 60 = 6420 samples; the value at index 4815 has three
    // quarters of them at or below it.
    std::nth_element(all.begin(), all.begin() + long(all.size() * 3 / 4), all.end());
    const int upperQuartile = all[all.size() * 3 / 4];
    EXPECT_GT(jacket, upperQuartile + 12) << "hero " << jacket << " vs three quarters of the frame below "
                                          << upperQuartile;
}

INSTANTIATE_TEST_SUITE_P(AllMaps, ValueLadder, ::testing::Range(0, 7),
                         [](const auto& info) { return mapstest::MapName(info.param); });

}  // namespace
