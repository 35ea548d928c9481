#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/GL.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "tests/render/GlFixture.h"

using namespace engine;

namespace {

// An offscreen run has no swap to hold it back: unless Present waits, the
// game queues frames faster than a software driver draws them, and every
// queued frame keeps its geometry in memory. So a frame must be drawn by the
// time the frame after it has been presented.
TEST(FramePacingTest, OffscreenFrameIsDrawnOnceTheNextOneIsPresented) {
    auto window = rendertest::MakeOffscreen(1280, 720);
    Renderer renderer;
    if (!window || !renderer.Init(*window)) GTEST_SKIP() << "no offscreen GL context on this machine (no EGL/Mesa)";
    auto ball = Mesh::Create(Primitives::Sphere(96, 48));
    Material mat;
    CameraView cam;
    cam.position = Vec3(0, 0, -3);
    cam.pixelWidth = 1280;
    cam.pixelHeight = 720;
    Lighting light;
    light.shadows = true;

    for (int frame = 0; frame < 4; ++frame) {
        // A slow frame: many screen-filling spheres over each other...
        renderer.BeginFrame(cam, light);
        for (int i = 0; i < 60; ++i)
            renderer.Submit(*ball, mat, glm::scale(glm::translate(Mat4(1), Vec3(0, 0, 0.01f * float(i))), Vec3(2.5f)));
        renderer.EndFrame();
        GLsync slowDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        window->Present();
        // ...then a quick one, presented at once.
        renderer.BeginFrame(cam, light);
        renderer.EndFrame();
        window->Present();

        GLint status = 0;
        glGetSynciv(slowDone, GL_SYNC_STATUS, 1, nullptr, &status);
        glDeleteSync(slowDone);
        EXPECT_EQ(status, GL_SIGNALED) << "frame " << frame;
    }
}

}  // namespace
