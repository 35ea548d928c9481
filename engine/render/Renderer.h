// The 3D renderer: a retained draw list filled between BeginFrame and
// EndFrame, drawn as instanced batches (same mesh and material, one call),
// with a directional shadow map, fog and blended effects after the opaque
// pass, then any overlay passes (the UI) on a clean GL state. Owns its
// shaders, the shadow map, the instance buffer and the built-in meshes; it
// never owns what is submitted, and a steady frame allocates nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class Shader;
class Texture;
class Window;

struct RenderStats {
    int submitted = 0;
    int culled = 0;       // by layer mask or outside the view
    int drawCalls = 0;    // main pass
    int shadowDrawCalls = 0;
    int instances = 0;
};

// What an overlay pass gets: the frame size in pixels. GL state on entry:
// frame target bound with a full viewport, depth test and face culling off,
// depth writes on, alpha blending on, no program, no vertex array, texture
// unit 0 active.
struct OverlayContext {
    int width = 0;
    int height = 0;
    uint32_t frameBuffer = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False (with one log line) when the window has no GL or a shader fails;
    // the renderer then ignores every call.
    bool Init(Window& window);
    void Shutdown();
    bool ready() const { return m_ready; }

    void SetShadowMapSize(int texels);
    int shadowMapSize() const { return m_shadowSize; }

    void BeginFrame(const CameraView& camera, const Lighting& lighting);
    // `layer` is checked against the camera's culling mask; `tint` multiplies
    // the colour and `glow` is added to it, per draw.
    void Submit(const Mesh& mesh, const Material& material, const Mat4& world, int layer = 0,
                const Vec4& tint = Vec4(1), const Vec3& glow = Vec3(0));
    // A unit quad facing the camera (its plane parallel to the screen),
    // `size` world units wide and high, turned `rollDegrees` on screen.
    void SubmitBillboard(const Material& material, const Vec3& centre, const Vec2& size, int layer = 0,
                         const Vec4& tint = Vec4(1), float rollDegrees = 0);
    Mat4 BillboardMatrix(const Vec3& centre, const Vec2& size, float rollDegrees = 0) const;
    // Draws the list; overlays run afterwards unless told not to (a second
    // camera in the same frame).
    void EndFrame(bool runOverlays = true);
    // Overlays with the 3D frame left as it is (menus with no world).
    void RunOverlays();

    int AddOverlayPass(std::function<void(const OverlayContext&)> pass);
    void RemoveOverlayPass(int id);

    // Built-in unit meshes, valid while the renderer is ready.
    const Mesh& QuadMesh() const { return *m_quad; }
    const Mesh& BoxMesh() const { return *m_box; }
    const Texture& WhiteTexture() const { return *m_white; }
    const RenderStats& stats() const { return m_stats; }
    const CameraView& camera() const { return m_camera; }

private:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        uint32_t instance;  // index into m_instances
        float depth;        // for back-to-front sorting of blended draws
    };
    struct Instance {
        float world[16];
        float tint[4];
        float glow[4];
    };
    struct Batch {
        const Mesh* mesh;
        const Material* material;
        uint32_t first;
        uint32_t count;
    };
    struct Programs;

    bool CreateShadowMap(int texels);
    void DestroyShadowMap();
    void BuildBatches();
    void DrawShadowPass(const Mat4& lightViewProj);
    void DrawMainPass(const Mat4& lightViewProj, bool shadowsOn);
    void BindInstances(uint32_t first) const;
    void ResetStateForOverlay() const;

    Window* m_window = nullptr;
    bool m_ready = false;
    bool m_inFrame = false;
    CameraView m_camera;
    Lighting m_lighting;
    Mat4 m_viewProj{1};
    Frustum m_frustum{};
    std::vector<Item> m_items;
    std::vector<Instance> m_instances;
    std::vector<Instance> m_sorted;
    std::vector<Batch> m_batches;
    size_t m_opaqueBatches = 0;
    uint32_t m_instanceBuffer = 0;
    size_t m_instanceCapacity = 0;
    std::unique_ptr<Programs> m_programs;
    uint32_t m_shadowFbo = 0, m_shadowTex = 0;
    int m_shadowSize = 1024;
    std::unique_ptr<Mesh> m_quad, m_box;
    std::unique_ptr<Texture> m_white;
    struct Overlay {
        int id;
        std::function<void(const OverlayContext&)> fn;
    };
    std::vector<Overlay> m_overlays;
    int m_nextOverlayId = 1;
    RenderStats m_stats;
};

}  // namespace engine
