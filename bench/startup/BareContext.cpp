// The floor under the game's memory: the same offscreen window and GL context
// the game opens, one cleared frame drawn and shown, and nothing else. The
// startup benchmark subtracts its peak memory from the game's.
#include <cstdio>

#include "engine/platform/GL.h"
#include "engine/platform/Window.h"

int main() {
    engine::WindowConfig config;
    config.mode = engine::WindowMode::Offscreen;
    auto window = engine::Window::Create(config);
    if (!window || !window->hasGL()) {
        std::fprintf(stderr, "no offscreen GL context on this machine\n");
        return 1;
    }
    for (int frame = 0; frame < 3; ++frame) {
        window->BindFrameTarget();
        glClearColor(0.1f, 0.1f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->Present();
    }
    glFinish();
    return 0;
}
