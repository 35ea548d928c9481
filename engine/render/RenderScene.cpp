/*
 * Turns the scene tree into renderer calls. Gather flattens the live objects into lists once per
 * call, and RenderScene then replays the same renderer list for each camera between BeginFrame and
 * EndFrame, followed by the registered submitters. The lists and the submitter registry are
 * function-local statics without locking, so calls must not overlap.
 */
#include "engine/render/RenderScene.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/LightComponents.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Reused every frame so a steady frame allocates nothing.
struct Gathered {
    std::vector<const SceneObject*> stack;
    std::vector<MeshRenderer*> renderers;
    std::vector<Camera*> cameras;
    const DirectionalLight* light = nullptr;
    const Fog* fog = nullptr;
};

std::vector<SceneSubmitter>& Submitters() {
    // Built on first use, so a submitter can be added even during static initialisation of another
    // source file.
    static std::vector<SceneSubmitter> list;
    return list;
}

void Gather(World& world, Gathered& g) {
    // clear() keeps the capacity. The raw pointers from the last call must go, since their objects
    // may have been destroyed since.
    g.stack.clear();
    g.renderers.clear();
    g.cameras.clear();
    g.light = nullptr;
    g.fog = nullptr;
    const auto& roots = world.roots();
    // Pushed in reverse, because the stack pops the last entry first; objects are then visited in
    // scene order.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) g.stack.push_back(*it);
    while (!g.stack.empty()) {
        const SceneObject* obj = g.stack.back();
        g.stack.pop_back();
        // Children are pushed only further down, so skipping an object here drops its whole
        // subtree.
        if (!obj->activeSelf() || obj->destroyPending()) continue;
        for (const auto& c : obj->components()) {
            Component* comp = c.get();
            if (!comp->enabled()) continue;
            if (auto* r = dynamic_cast<MeshRenderer*>(comp)) g.renderers.push_back(r);
            else if (auto* cam = dynamic_cast<Camera*>(comp)) g.cameras.push_back(cam);
            else if (auto* l = dynamic_cast<DirectionalLight*>(comp)) {
                // Later lights in scene order are ignored.
                if (!g.light) g.light = l;
            } else if (auto* f = dynamic_cast<Fog*>(comp)) {
                if (!g.fog) g.fog = f;
            }
        }
        const auto& kids = obj->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) g.stack.push_back(*it);
    }
    // By depth, ties in scene order. Insertion sort: a handful of cameras, and
    // unlike stable_sort it takes no scratch buffer, so a frame allocates
    // nothing here.
    auto& cams = g.cameras;
    // The strict comparison keeps ties in order: depths 1, 0, 0 become 0, 0, 1 with the two zeros
    // unswapped.
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j) std::swap(cams[j], cams[j - 1]);
}
}  // namespace

void RenderScene(World& world, Renderer& renderer) {
    if (!renderer.ready()) return;
    static Gathered g;
    if (g.stack.capacity() == 0) {
        g.stack.reserve(1024);
        g.renderers.reserve(4096);
        g.cameras.reserve(8);
    }
    Gather(world, g);

    Lighting lighting;
    // Without a light the Lighting defaults for direction, colour and ambient still apply; only
    // shadows are turned off.
    if (g.light) g.light->Apply(lighting);
    else lighting.shadows = false;
    if (g.fog) g.fog->Apply(lighting);

    // The camera loop would never reach EndFrame, so the overlays are run directly.
    if (g.cameras.empty()) {
        renderer.RunOverlays();
        return;
    }
    for (size_t ci = 0; ci < g.cameras.size(); ++ci) {
        const Camera* cam = g.cameras[ci];
        renderer.BeginFrame(cam->View(), lighting);
        for (MeshRenderer* r : g.renderers) {
            const Mesh* mesh = r->ResolveMesh();
            // A mesh that can't be resolved yet is skipped for this camera and tried again at the
            // next one.
            if (!mesh || !r->material()) continue;
            renderer.Submit(*mesh, *r->material(), r->MeshMatrix(), r->gameObject()->layer(), r->tint, r->glow);
        }
        for (SceneSubmitter submit : Submitters()) submit(renderer);
        // True only for the last camera, so the overlays are drawn once, on top of every view.
        renderer.EndFrame(ci + 1 == g.cameras.size());
    }
}

void AddSceneSubmitter(SceneSubmitter submitter) {
    auto& list = Submitters();
    // Null is ignored, and submitters run in the order they were first added.
    if (submitter && std::find(list.begin(), list.end(), submitter) == list.end()) list.push_back(submitter);
}

void RegisterRenderComponents() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<DirectionalLight>("DirectionalLight");
    ComponentRegistry::Register<Fog>("Fog");
}

}  // namespace engine
