// Cost of drawing each shipped map from the run camera at 1280x720
// offscreen, with the hero and twenty enemies on screen: time per frame,
// draw calls, instances (repeated props batch into instanced draws) and
// heap allocations per frame (a steady frame has none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tools/sceneshot/SceneKit.h"
#include "bench/common/FrameAllocations.h"

using namespace engine;

namespace {

struct Gl {
    std::unique_ptr<Window> window;
    Renderer renderer;
    bool ok = false;
};

Gl& Context() {
    static Gl gl;
    static bool tried = false;
    if (!tried) {
        tried = true;
        WindowConfig wc;
        wc.mode = WindowMode::Offscreen;
        wc.width = 1280;
        wc.height = 720;
        gl.window = Window::Create(wc);
        gl.ok = gl.window && gl.window->hasGL() && gl.renderer.Init(*gl.window);
        Screen::SetSize(1280, 720);
    }
    return gl;
}

void BM_MapFrame(benchmark::State& state) {
    Gl& gl = Context();
    if (!gl.ok) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Paths::SetContentDir(LS_CONTENT_DIR);
    scenekit::RegisterComponents();
    const std::string name = "Main_0" + std::to_string(state.range(0));
    if (!scenekit::LoadScene(name)) {
        state.SkipWithError("scene missing");
        return;
    }
    Templates::Instantiate("prefab/player");
    for (int i = 0; i < 20; ++i) {
        SceneObject* e = Templates::Instantiate("enemy/e" + std::to_string(i));
        if (!e) continue;
        const float a = float(i) * 0.31f;
        e->transform().SetPosition(Vec3(std::sin(a) * (3 + i % 5), 0, std::cos(a) * (3 + i % 5) + 4));
    }
    scenekit::Step(30);
    // The first drawn frame uploads meshes and textures: not a steady frame.
    RenderScene(World::Get(), gl.renderer);
    gl.window->Present();
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Measure([&] {
            scenekit::Step(1);
            RenderScene(World::Get(), gl.renderer);
            gl.window->Present();
        });
    }
    allocs.Report(state);
    state.SetLabel(name);
    state.counters["draw_calls"] = gl.renderer.stats().drawCalls;
    state.counters["shadow_calls"] = gl.renderer.stats().shadowDrawCalls;
    state.counters["instances"] = gl.renderer.stats().instances;
    state.counters["objects"] = double(World::Get().objectCount());
    World::Get().Reset();
}

BENCHMARK(BM_MapFrame)->DenseRange(0, 6)->ArgName("map")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The context goes before the process's statics: the renderer clears the
// mesh cache, which must still exist then.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    World::Get().Reset();
    Gl& gl = Context();
    if (gl.ok) gl.renderer.Shutdown();
    gl.window.reset();
    return 0;
}
