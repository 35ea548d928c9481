// Shared offscreen GL context for the rendering tests: one small offscreen
// window per suite, skipped with a clear message where no GL is possible.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

namespace rendertest {

// The result may be null, and the callers test it before use.
inline std::unique_ptr<engine::Window> MakeOffscreen(int w, int h, engine::GlApi api = engine::GlApi::Core33) {
    engine::WindowConfig cfg;
    cfg.mode = engine::WindowMode::Offscreen;
    cfg.width = w;
    cfg.height = h;
    cfg.api = api;
    return engine::Window::Create(cfg);
}

// The window and renderer are static, so the tests of a suite share one pair and see any state an
// earlier test left in it. Both are built before the first test and released after the last, which
// lets the next suite start with its own.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kW = 96, kH = 64;
    static void SetUpTestSuite() {
        s_window = MakeOffscreen(kW, kH);
        if (s_window) {
            s_renderer = std::make_unique<engine::Renderer>();
            // A renderer that fails to start is dropped, so one null check in SetUp covers a
            // missing window and a failed Init.
            if (!s_renderer->Init(*s_window)) s_renderer.reset();
        }
    }
    static void TearDownTestSuite() {
        // The renderer goes first, as it was initialised on this window.
        s_renderer.reset();
        s_window.reset();
    }
    void SetUp() override {
        if (!s_window || !s_renderer) GTEST_SKIP() << "no offscreen GL context on this machine (no EGL/Mesa)";
    }

    engine::Window& window() { return *s_window; }
    engine::Renderer& renderer() { return *s_renderer; }

    // A camera at z = -distance looking along +z at the origin.
    static engine::CameraView FrontCamera(float distance = 5.f) {
        engine::CameraView cam;
        cam.position = engine::Vec3(0, 0, -distance);
        cam.pixelWidth = kW;
        cam.pixelHeight = kH;
        // Blue clear colour: an empty pixel reads red 0 and blue 255.
        cam.clearColor = engine::Vec4(0, 0, 1, 1);
        return cam;
    }
    static engine::Lighting PlainLight(const engine::Vec3& dir = engine::Vec3(0, 0, 1)) {
        engine::Lighting l;
        l.direction = dir;
        l.color = engine::Vec3(1);
        l.intensity = 1;
        l.ambient = engine::Vec3(0.2f);
        l.shadows = false;
        return l;
    }
    // Pixel (x, y) counted from the top-left, as RGB 0..255.
    std::array<int, 3> Pixel(int x, int y) {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(window().ReadPixels(rgba));
        // Rows are kW pixels of four bytes: the centre (48, 32) starts at (32 * 96 + 48) * 4 =
        // 12480.
        const size_t i = (size_t(y) * kW + size_t(x)) * 4;
        // A channel can't be -1, so a failed read matches no expected colour.
        if (rgba.size() < i + 4) return {-1, -1, -1};
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    std::array<int, 3> Centre() { return Pixel(kW / 2, kH / 2); }

    static inline std::unique_ptr<engine::Window> s_window;
    static inline std::unique_ptr<engine::Renderer> s_renderer;
};

// The weights add up to 10, so the result stays within 0..255: white gives 2550 / 10 = 255, pure
// green 153.
inline int Luma(const std::array<int, 3>& c) { return (c[0] * 3 + c[1] * 6 + c[2]) / 10; }

}  // namespace rendertest
