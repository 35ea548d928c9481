// Frame cost of a town-like view at 1280x720 offscreen: a ground, ~300
// obstacle boxes merged into one mesh per material, 200 low-poly characters
// of six instanced parts each, shadows and fog on. Also counts heap
// allocations per steady frame (should be zero). Set LS_RENDER_SHOT=path to
// keep a screenshot of the scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Random.h"
#include "engine/platform/GL.h"
#include "engine/platform/Window.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "bench/common/FrameAllocations.h"

using namespace engine;

namespace {

// The whole scene: Init builds it once and Frame draws it. Members are destroyed in reverse order,
// so the meshes go first, then the renderer, and the window last; keep the window declared at the
// top.
struct Town {
    std::unique_ptr<Window> window;
    Renderer renderer;
    std::unique_ptr<Mesh> ground, blocks[3], box, sphere;
    Material groundMat, blockMat[3], skin, jacket, pants;
    struct Character {
        Vec3 pos;
        // In degrees, converted when drawn; phase is in radians and goes straight into the sine.
        float yaw;
        float phase;
    };
    std::vector<Character> people;
    CameraView camera;
    Lighting lighting;
    Vec3 hero{0};

    bool Init() {
        WindowConfig cfg;
        cfg.mode = WindowMode::Offscreen;
        cfg.width = 1280;
        cfg.height = 720;
        window = Window::Create(cfg);
        // Mesh creation below needs the window and renderer to be up, so a failure here returns
        // before any of it.
        if (!window || !renderer.Init(*window)) return false;
        ground = Mesh::Create(Primitives::Plane(Vec2(160, 160), 8));
        box = Mesh::Create(Primitives::Box());
        sphere = Mesh::Create(Primitives::Sphere(10, 6));
        // 300 obstacles in three materials, merged per material.
        Random::Seed(7);
        MeshBuilder builders[3];
        const MeshData unit = Primitives::Box();
        for (int i = 0; i < 300; ++i) {
            Vec3 size(Random::Range(1.f, 6.f), Random::Range(0.8f, 9.f), Random::Range(1.f, 6.f));
            // Half the height as y rests the box on the ground: one 9 high is centred at 4.5.
            Vec3 at(Random::Range(-70.f, 70.f), size.y * 0.5f, Random::Range(-70.f, 70.f));
            // Applied from right to left: scale, turn about y, then move. Scaling before the turn
            // keeps the corners square.
            Mat4 m = glm::scale(glm::rotate(glm::translate(Mat4(1), at), Random::Range(0.f, 3.f), Vec3(0, 1, 0)), size);
            float shade = Random::Range(0.8f, 1.1f);
            // Every third box shares a material, 100 in each mesh. Position and shade are baked
            // in, which is why Frame can submit the merged meshes with an identity matrix and
            // boxes of one material still differ.
            builders[i % 3].Add(unit, m, Vec4(shade, shade, shade, 1));
        }
        const Vec4 blockColors[3] = {{0.55f, 0.52f, 0.5f, 1}, {0.45f, 0.35f, 0.28f, 1}, {0.35f, 0.4f, 0.45f, 1}};
        for (int i = 0; i < 3; ++i) {
            blocks[i] = Mesh::Create(builders[i].Build());
            blockMat[i].color = blockColors[i];
        }
        groundMat.color = Vec4(0.22f, 0.26f, 0.2f, 1);
        groundMat.castShadows = false;
        skin.color = Vec4(0.45f, 0.55f, 0.4f, 1);
        jacket.color = Vec4(0.4f, 0.42f, 0.35f, 1);
        pants.color = Vec4(0.3f, 0.28f, 0.25f, 1);
        for (int i = 0; i < 200; ++i)
            people.push_back({Vec3(Random::Range(-25.f, 25.f), 0, Random::Range(-15.f, 35.f)), Random::Range(0.f, 360.f),
                              Random::Range(0.f, 6.f)});
        camera.position = hero + Vec3(0, 8, -8.6f);
        camera.rotation = LookRotation(hero + Vec3(0, 0, 2) - camera.position);
        camera.pixelWidth = 1280;
        camera.pixelHeight = 720;
        // Lies beyond the fog's end at 110, so geometry is fully fogged before the far plane cuts
        // it.
        camera.farPlane = 150;
        lighting.fog.enabled = true;
        lighting.fog.color = Vec3(0.6f, 0.68f, 0.78f);
        lighting.fog.start = 30;
        lighting.fog.end = 110;
        // Same colour as the fog, so distant geometry fades into the background. Must follow the
        // fog colour's assignment.
        camera.clearColor = Vec4(lighting.fog.color, 1);
        return true;
    }

    void Part(const Mesh& mesh, const Material& mat, const Mat4& body, const Vec3& at, const Vec3& size,
              float swing = 0) {
        // Places the part relative to the body, swings it about its own x axis, then sizes it. The
        // size goes in last so that it stretches neither the offset nor the swing.
        Mat4 m = glm::translate(body, at);
        if (swing != 0) m = glm::rotate(m, swing, Vec3(1, 0, 0));
        renderer.Submit(mesh, mat, glm::scale(m, size));
    }

    void Frame(float t) {
        // All submits must fall between BeginFrame and EndFrame. A frame has 1,204 of them: the
        // ground, three block meshes and 200 characters of six parts.
        renderer.BeginFrame(camera, lighting);
        renderer.Submit(*ground, groundMat, Mat4(1));
        for (int i = 0; i < 3; ++i) renderer.Submit(*blocks[i], blockMat[i], Mat4(1));
        for (const Character& c : people) {
            Mat4 body = glm::rotate(glm::translate(Mat4(1), c.pos), glm::radians(c.yaw), Vec3(0, 1, 0));
            // Swings up to 0.6 radians either way, about once a second. The phase keeps the crowd
            // out of step, and the signs below pair each arm with the opposite leg.
            float s = std::sin(t * 6 + c.phase) * 0.6f;
            Part(*box, jacket, body, Vec3(0, 1.1f, 0), Vec3(0.6f, 0.7f, 0.35f));
            Part(*sphere, skin, body, Vec3(0, 1.75f, 0), Vec3(0.5f));
            Part(*box, skin, body, Vec3(-0.42f, 1.1f, 0), Vec3(0.18f, 0.65f, 0.18f), s);
            Part(*box, skin, body, Vec3(0.42f, 1.1f, 0), Vec3(0.18f, 0.65f, 0.18f), -s);
            Part(*box, pants, body, Vec3(-0.16f, 0.38f, 0), Vec3(0.22f, 0.75f, 0.22f), -s);
            Part(*box, pants, body, Vec3(0.16f, 0.38f, 0), Vec3(0.22f, 0.75f, 0.22f), s);
        }
        renderer.EndFrame();
        // Waits for the GPU to finish, so the time covers the drawing and not just the queueing of
        // commands.
        glFinish();
    }
};

Town* GetTown() {
    // Built on the first call and shared by both shadow settings. A failed Init is remembered as
    // null and not tried again. A built town is never deleted, so no GL teardown runs among the
    // process's static destructors.
    static Town* town = [] {
        auto* t = new Town();
        if (!t->Init()) {
            delete t;
            return static_cast<Town*>(nullptr);
        }
        return t;
    }();
    return town;
}

void BM_TownFrame(benchmark::State& state) {
    Town* town = GetTown();
    if (!town) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    // The town outlives the run, so the setting is written on both runs.
    town->lighting.shadows = state.range(0) != 0;
    float t = 0;
    // These frames are neither timed nor counted. t runs on into the measured loop, so the walk
    // continues without a jump.
    for (int i = 0; i < 3; ++i) town->Frame(t += 0.016f);  // warm up buffers
    FrameAllocations allocs;
    for (auto _ : state) allocs.Measure([&] { town->Frame(t += 0.016f); });
    // The stats are read once, after the loop, so they describe a single frame and not a sum.
    state.counters["draw_calls"] = town->renderer.stats().drawCalls;
    state.counters["shadow_calls"] = town->renderer.stats().shadowDrawCalls;
    state.counters["instances"] = town->renderer.stats().instances;
    allocs.Report(state);
    // Only the run with shadows saves, so the run without them cannot overwrite the picture.
    if (const char* shot = std::getenv("LS_RENDER_SHOT"); shot && state.range(0))
        town->window->SaveScreenshot(shot);
}
BENCHMARK(BM_TownFrame)->Arg(1)->Arg(0)->ArgName("shadows")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
