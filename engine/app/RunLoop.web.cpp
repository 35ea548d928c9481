// The browser owns the loop: the page hands the game one frame per animation
// frame, and the game must return between frames. A headless run (node, no
// page) has no one to hand it frames and keeps the plain loop.
#include <emscripten.h>

#include "engine/app/Engine.h"
#include "engine/core/Time.h"

extern "C" void ls_game_exited(int code);  // web/js/library_laststreet.js

namespace engine::Engine {
namespace {
std::function<void(int)> g_done;
double g_lastMs = 0;

void BrowserFrame() {
    if (QuitRequested() || LimitReached()) {
        emscripten_cancel_main_loop();
        auto done = std::move(g_done);
        if (done) done(ExitCode());
        ls_game_exited(ExitCode());
        return;
    }
    const double now = emscripten_get_now();
    double dt = (now - g_lastMs) / 1000.0;
    g_lastMs = now;
    if (Config().fixedStep) dt = 1.0 / 60.0;
    Frame(float(dt));
}
}  // namespace

void RunThen(std::function<void(int)> done) {
    if (Config().headless) {
        done(Run());
        return;
    }
    g_done = std::move(done);
    g_lastMs = emscripten_get_now();
    // 0 fps: the browser's own refresh (requestAnimationFrame), paused while
    // the tab is hidden; no simulated infinite loop, so main() returns.
    emscripten_set_main_loop(BrowserFrame, 0, 0);
}

}  // namespace engine::Engine
