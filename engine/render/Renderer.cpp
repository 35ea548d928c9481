/*
 * Culls, sorts and batches submitted draws, then renders them in an optional shadow pass and a
 * main pass. Submit drops what the camera cannot see and stores the rest as an item plus its
 * instance data; EndFrame has BuildBatches order the items and upload that data into one buffer,
 * which both passes read. Items keep plain pointers to mesh and material, so both must stay alive
 * until EndFrame returns. Init and EndFrame need the GL context current.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/platform/GL.h"
#include "engine/platform/Window.h"
#include "engine/render/Assets.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/Texture.h"

namespace engine {

// ---------------------------------------------------------------- programs

struct Renderer::Programs {
    // Uniform locations are looked up once after linking and kept here, so a frame never searches
    // by name. A location of -1 is harmless, since glUniform calls ignore it.
    struct Lit {
        std::unique_ptr<Shader> shader;
        int viewProj, lightViewProj, color, emissive, specular, shininess, texture, lightDir, lightColor, ambient,
            cameraPos, shadowMap, shadowStrength, fogColor, fog;
    } lit{};
    struct Unlit {
        std::unique_ptr<Shader> shader;
        int viewProj, color, emissive, texture, cameraPos, fogColor, fog, additive;
    } unlit{};
    struct Depth {
        std::unique_ptr<Shader> shader;
        int lightViewProj;
    } depth{};

    bool Build(bool es) {
        using namespace ShaderSources;
        lit.shader = Shader::Create("lit", kLitVertex, kLitFragment, es);
        unlit.shader = Shader::Create("unlit", kUnlitVertex, kUnlitFragment, es);
        depth.shader = Shader::Create("depth", kDepthVertex, kDepthFragment, es);
        if (!lit.shader || !unlit.shader || !depth.shader) return false;
        const Shader& l = *lit.shader;
        lit.viewProj = l.Uniform("u_viewProj");
        lit.lightViewProj = l.Uniform("u_lightViewProj");
        lit.color = l.Uniform("u_color");
        lit.emissive = l.Uniform("u_emissive");
        lit.specular = l.Uniform("u_specular");
        lit.shininess = l.Uniform("u_shininess");
        lit.texture = l.Uniform("u_texture");
        lit.lightDir = l.Uniform("u_lightDir");
        lit.lightColor = l.Uniform("u_lightColor");
        lit.ambient = l.Uniform("u_ambient");
        lit.cameraPos = l.Uniform("u_cameraPos");
        lit.shadowMap = l.Uniform("u_shadowMap");
        lit.shadowStrength = l.Uniform("u_shadowStrength");
        lit.fogColor = l.Uniform("u_fogColor");
        lit.fog = l.Uniform("u_fog");
        const Shader& u = *unlit.shader;
        unlit.viewProj = u.Uniform("u_viewProj");
        unlit.color = u.Uniform("u_color");
        unlit.emissive = u.Uniform("u_emissive");
        unlit.texture = u.Uniform("u_texture");
        unlit.cameraPos = u.Uniform("u_cameraPos");
        unlit.fogColor = u.Uniform("u_fogColor");
        unlit.fog = u.Uniform("u_fog");
        unlit.additive = u.Uniform("u_additive");
        depth.lightViewProj = depth.shader->Uniform("u_lightViewProj");
        return true;
    }
};

// ------------------------------------------------------------------- setup

Renderer::Renderer() = default;
Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(Window& window) {
    Shutdown();
    if (!window.hasGL()) {
        Log::Warning("Renderer: no GL context, drawing is off");
        return false;
    }
    // Set before any GL object is made: Shutdown returns early without a window, and
    // CreateShadowMap uses it to rebind the frame target.
    m_window = &window;
    m_programs = std::make_unique<Programs>();
    if (!m_programs->Build(window.isEs())) {
        Log::Error("Renderer: built-in shaders failed to build");
        m_programs.reset();
        return false;
    }
    m_quad = Mesh::Create(Primitives::Quad());
    m_box = Mesh::Create(Primitives::Box());
    const uint8_t white[4] = {255, 255, 255, 255};
    // Materials without a texture sample this texel; multiplying by white changes nothing, so the
    // shaders need no untextured variant.
    m_white = Texture::FromRgba(1, 1, white);
    glGenBuffers(1, &m_instanceBuffer);
    if (!CreateShadowMap(m_shadowSize) || !m_quad || !m_box || !m_white) {
        Log::Error("Renderer: cannot create GPU resources");
        Shutdown();
        return false;
    }
    // First frames size these; a steady frame then reuses them.
    m_items.reserve(4096);
    m_instances.reserve(4096);
    m_sorted.reserve(4096);
    m_batches.reserve(512);
    m_ready = true;
    RenderContext::SetAvailable(true);
    return true;
}

// A set m_window means there may be something to free, even when Init failed halfway and m_ready
// is still false. Overlay passes stay registered and run again after the next Init.
void Renderer::Shutdown() {
    if (!m_window) return;
    // Shared meshes and textures live in this context; free them with it.
    MeshLibrary::Clear();
    TextureLibrary::Clear();
    RenderContext::SetAvailable(false);
    DestroyShadowMap();
    if (m_instanceBuffer) glDeleteBuffers(1, &m_instanceBuffer);
    m_instanceBuffer = 0;
    m_instanceCapacity = 0;
    m_quad.reset();
    m_box.reset();
    m_white.reset();
    m_programs.reset();
    m_ready = false;
    m_window = nullptr;
}

bool Renderer::CreateShadowMap(int texels) {
    DestroyShadowMap();
    m_shadowSize = std::clamp(texels, 64, 4096);
    glGenTextures(1, &m_shadowTex);
    glBindTexture(GL_TEXTURE_2D, m_shadowTex);
    // 16 bits is half the memory of 24 and plenty: the receiver's own bias
    // (0.0008 and up) is fifty steps of it, so edges land where they did.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, m_shadowSize, m_shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Linear compare filtering gives a 2x2 soft edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With compare mode on, a sampler2DShadow lookup returns 1 where the reference depth is at or
    // below the stored one and 0 where it lies behind, with values between from the linear filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &m_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTex, 0);
    // There is no colour attachment, so drawing and reading colour must be switched off, or GL 3.3
    // reports the frame buffer as incomplete. ES 3.0 lacks glDrawBuffer, hence the array form.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (m_window) m_window->BindFrameTarget();
    if (!ok) Log::Error("Renderer: shadow frame buffer incomplete");
    return ok;
}

void Renderer::DestroyShadowMap() {
    if (m_shadowFbo) glDeleteFramebuffers(1, &m_shadowFbo);
    if (m_shadowTex) glDeleteTextures(1, &m_shadowTex);
    m_shadowFbo = m_shadowTex = 0;
}

// Before Init the size is only remembered for Init's own CreateShadowMap call; once ready, a
// different size rebuilds the map at once.
void Renderer::SetShadowMapSize(int texels) {
    if (!m_ready) {
        m_shadowSize = std::clamp(texels, 64, 4096);
        return;
    }
    if (texels != m_shadowSize) CreateShadowMap(texels);
}

// ----------------------------------------------------------------- submit

void Renderer::BeginFrame(const CameraView& camera, const Lighting& lighting) {
    m_camera = camera;
    m_lighting = lighting;
    m_viewProj = camera.ViewProjection();
    m_frustum = Frustum::FromMatrix(m_viewProj);
    m_items.clear();
    m_instances.clear();
    m_stats = RenderStats{};
    m_inFrame = m_ready;
}

void Renderer::Submit(const Mesh& mesh, const Material& material, const Mat4& world, int layer, const Vec4& tint,
                      const Vec3& glow) {
    if (!m_inFrame) return;
    ++m_stats.submitted;
    if (!m_camera.SeesLayer(layer)) {
        ++m_stats.culled;
        return;
    }
    // Objects parked far away, or simply off screen, cost nothing beyond this.
    const Vec3 centre = Vec3(world * Vec4(mesh.bounds().center(), 1));
    // The column lengths are the axis scales. Taking the largest keeps the sphere around the whole
    // mesh under uneven scaling: scales 2, 1 and 3 with a radius of 1.5 give 4.5.
    const float scale = std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    const float radius = mesh.boundingRadius() * scale;
    if (!m_frustum.IntersectsSphere(centre, radius)) {
        ++m_stats.culled;
        return;
    }
    Instance inst;
    std::memcpy(inst.world, glm::value_ptr(world), sizeof inst.world);
    std::memcpy(inst.tint, glm::value_ptr(tint), sizeof inst.tint);
    inst.glow[0] = glow.x;
    inst.glow[1] = glow.y;
    inst.glow[2] = glow.z;
    inst.glow[3] = 0;
    // The index is the list size before the push below, so the two pushes must stay in this order.
    // Depth is measured along the view direction, not as straight distance.
    m_items.push_back(Item{&mesh, &material, uint32_t(m_instances.size()), glm::dot(centre - m_camera.position, m_camera.forward())});
    m_instances.push_back(inst);
}

Mat4 Renderer::BillboardMatrix(const Vec3& centre, const Vec2& size, float rollDegrees) const {
    // Same rotation as the camera: the quad's -z face looks back at it.
    Quat q = m_camera.rotation * AngleAxis(rollDegrees, Vec3(0, 0, 1));
    // Roll is the right-hand factor, so it turns the quad in its own plane before the camera
    // rotation applies. Scaling only the first two columns leaves the facing axis at unit length.
    Mat4 m = glm::mat4_cast(q);
    m[0] *= size.x;
    m[1] *= size.y;
    m[3] = Vec4(centre, 1);
    return m;
}

void Renderer::SubmitBillboard(const Material& material, const Vec3& centre, const Vec2& size, int layer,
                               const Vec4& tint, float rollDegrees) {
    // Checked here as well as in Submit because m_quad is null until Init has created it.
    if (!m_inFrame) return;
    Submit(*m_quad, material, BillboardMatrix(centre, size, rollDegrees), layer, tint);
}

// ------------------------------------------------------------------- draw

void Renderer::BuildBatches() {
    auto blended = [](const Item& i) { return i.material->blend != BlendMode::Opaque; };
    // Opaque items come first, ordered to cut state changes: lit before unlit, then by material
    // and mesh address, so equal pairs end up side by side. Blended items go by queue, then far to
    // near, because their result depends on what is already drawn beneath. std::sort is not
    // stable, so the instance index settles ties in submission order.
    std::sort(m_items.begin(), m_items.end(), [&](const Item& a, const Item& b) {
        const bool ba = blended(a), bb = blended(b);
        if (ba != bb) return !ba;
        if (!ba) {
            if (a.material->lit != b.material->lit) return a.material->lit;
            if (a.material != b.material) return a.material < b.material;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            return a.instance < b.instance;
        }
        if (a.material->queue != b.material->queue) return a.material->queue < b.material->queue;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.instance < b.instance;
    });
    m_sorted.clear();
    m_batches.clear();
    m_opaqueBatches = 0;
    // Only neighbours merge. Opaque items sharing mesh and material form one batch, while blended
    // ones at depths 9, 7 and 5 with materials smoke, fire and smoke need three. Copying instances
    // in sorted order makes each batch one contiguous run.
    for (const Item& it : m_items) {
        m_sorted.push_back(m_instances[it.instance]);
        const uint32_t idx = uint32_t(m_sorted.size() - 1);
        if (!m_batches.empty() && m_batches.back().mesh == it.mesh && m_batches.back().material == it.material)
            ++m_batches.back().count;
        else
            m_batches.push_back(Batch{it.mesh, it.material, idx, 1});
        // Opaque items sort first, so this ends as the length of the opaque prefix: two opaque
        // batches followed by three blended ones leave it at 2. The shadow pass stops there, so
        // blended draws cast nothing.
        if (!blended(it)) m_opaqueBatches = m_batches.size();
    }
    const size_t bytes = m_sorted.size() * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // Growth at least doubles, so a slowly rising count does not reallocate every frame. An
    // Instance is 24 floats, 96 bytes: a 9600-byte buffer that must hold 101 instances (9696)
    // becomes 19200.
    if (bytes > m_instanceCapacity) {
        m_instanceCapacity = std::max(bytes, m_instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m_sorted.data());
    m_stats.instances = int(m_sorted.size());
}

// GL 3.3 and ES 3.0 have no base-instance draw, so a batch is selected by shifting the attribute
// pointers. For first = 3 the base is 288 bytes: matrix columns start at 288, 304, 320 and 336,
// the tint at 352, the glow at 368. The bound vertex array records these pointers, so the mesh's
// own must be bound before this call.
void Renderer::BindInstances(uint32_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    const GLsizei stride = sizeof(Instance);
    const size_t base = size_t(first) * sizeof(Instance);
    for (uint32_t c = 0; c < 4; ++c)
        glVertexAttribPointer(VertexSlot::InstanceMatrix + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
    glVertexAttribPointer(VertexSlot::InstanceTint, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, tint)));
    glVertexAttribPointer(VertexSlot::InstanceGlow, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Instance, glow)));
}

void Renderer::DrawShadowPass(const Mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glViewport(0, 0, m_shadowSize, m_shadowSize);
    // glClear obeys the depth mask, which blended batches turn off, so it must be on before the
    // clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both sides are drawn, so open meshes cast a shadow whichever way they face.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // In steps of the 16-bit map: one keeps the edges where the 24-bit map
    // drew them (three moved a few texels).
    glPolygonOffset(1.5f, 1.f);
    glUseProgram(m_programs->depth.shader->program());
    glUniformMatrix4fv(m_programs->depth.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    for (size_t b = 0; b < m_opaqueBatches; ++b) {
        const Batch& batch = m_batches[b];
        if (!batch.material->castShadows) continue;
        glBindVertexArray(batch.mesh->vertexArray());
        BindInstances(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(batch.mesh->indexCount()), GL_UNSIGNED_INT, nullptr,
                                GLsizei(batch.count));
        ++m_stats.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sets the values shared by the whole view once per program, then the material values per batch.
// This works because uniforms belong to the program object and survive switches between lit and
// unlit.
void Renderer::DrawMainPass(const Mat4& lightViewProj, bool shadowsOn) {
    m_window->BindFrameTarget();
    const CameraView& cam = m_camera;
    glDepthMask(GL_TRUE);
    glClearColor(cam.clearColor.x, cam.clearColor.y, cam.clearColor.z, cam.clearColor.w);
    // Depth is cleared even when colour is kept, so a second camera draws over the first one's
    // picture without being hidden by its depths.
    glClear((cam.clearColorBuffer ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The world is left-handed, so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const FogSettings& fog = m_lighting.fog;
    // The floor keeps the division finite when end is not beyond start. With start 10 and end 60
    // the factor is 0.02, so a point 35 units away is half fogged: (35 - 10) * 0.02 = 0.5.
    const float fogSpan = std::max(fog.end - fog.start, 1e-3f);
    const Vec3 fogVec(fog.start, 1.f / fogSpan, fog.enabled ? 1.f : 0.f);
    const Vec3 lightColor = m_lighting.color * m_lighting.intensity;
    const Vec3 lightDir = Normalized(m_lighting.direction);

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_shadowTex);
    glActiveTexture(GL_TEXTURE0);

    const Programs::Lit& L = m_programs->lit;
    glUseProgram(L.shader->program());
    glUniformMatrix4fv(L.viewProj, 1, GL_FALSE, glm::value_ptr(m_viewProj));
    glUniformMatrix4fv(L.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform3fv(L.lightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(L.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(L.ambient, 1, glm::value_ptr(m_lighting.ambient));
    glUniform3fv(L.cameraPos, 1, glm::value_ptr(cam.position));
    glUniform1i(L.texture, 0);
    // Samplers of different types may not share a unit in one draw, so the shadow map has unit 1
    // to itself.
    glUniform1i(L.shadowMap, 1);
    const Programs::Unlit& U = m_programs->unlit;
    glUseProgram(U.shader->program());
    glUniformMatrix4fv(U.viewProj, 1, GL_FALSE, glm::value_ptr(m_viewProj));
    glUniform3fv(U.cameraPos, 1, glm::value_ptr(cam.position));
    glUniform1i(U.texture, 0);

    GLuint current = 0;
    int blendState = -1;
    for (size_t b = 0; b < m_batches.size(); ++b) {
        const Batch& batch = m_batches[b];
        const Material& mat = *batch.material;
        // For a blended material lit alone is not enough; litWhenBlended must be set too.
        const bool lit = mat.lit && (mat.blend == BlendMode::Opaque || mat.litWhenBlended);
        const GLuint prog = lit ? L.shader->program() : U.shader->program();
        if (prog != current) {
            glUseProgram(prog);
            current = prog;
        }
        const int wantBlend = int(mat.blend);
        if (wantBlend != blendState) {
            blendState = wantBlend;
            if (mat.blend == BlendMode::Opaque) {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            } else {
                glEnable(GL_BLEND);
                // Both modes scale the source by its alpha. With alpha 0.25, a source of 0.8 over
                // 0.4 gives 0.2 + 0.4 = 0.6 when additive and 0.2 + 0.3 = 0.5 otherwise.
                glBlendFunc(GL_SRC_ALPHA, mat.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                // Blended surfaces are still tested against opaque depth but write none, so
                // overlapping ones do not cut each other out.
                glDepthMask(GL_FALSE);
            }
        }
        if (mat.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, mat.texture ? mat.texture->id() : m_white->id());
        const Vec3 fogHere(fogVec.x, fogVec.y, mat.fog ? fogVec.z : 0.f);
        if (lit) {
            glUniform4fv(L.color, 1, glm::value_ptr(mat.color));
            glUniform3fv(L.emissive, 1, glm::value_ptr(mat.emissive));
            glUniform1f(L.specular, mat.specular);
            // GLSL leaves pow(0, 0) undefined and the highlight's cosine can be 0, so the exponent
            // stays at 1 or more.
            glUniform1f(L.shininess, std::max(mat.shininess, 1.f));
            // Zero makes the shader skip the map, which holds nothing for this view when the
            // shadow pass did not run.
            glUniform1f(L.shadowStrength, shadowsOn && mat.receiveShadows ? m_lighting.shadowStrength : 0.f);
            glUniform3fv(L.fogColor, 1, glm::value_ptr(fog.color));
            glUniform3fv(L.fog, 1, glm::value_ptr(fogHere));
        } else {
            glUniform4fv(U.color, 1, glm::value_ptr(mat.color));
            glUniform3fv(U.emissive, 1, glm::value_ptr(mat.emissive));
            glUniform3fv(U.fogColor, 1, glm::value_ptr(fog.color));
            glUniform3fv(U.fog, 1, glm::value_ptr(fogHere));
            glUniform1f(U.additive, mat.blend == BlendMode::Additive ? 1.f : 0.f);
        }
        glBindVertexArray(batch.mesh->vertexArray());
        BindInstances(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(batch.mesh->indexCount()), GL_UNSIGNED_INT, nullptr,
                                GLsizei(batch.count));
        ++m_stats.drawCalls;
    }
}

void Renderer::EndFrame(bool runOverlays) {
    if (!m_inFrame) {
        if (m_ready && runOverlays) RunOverlays();
        return;
    }
    m_inFrame = false;
    BuildBatches();
    bool anyCaster = false;
    for (size_t b = 0; b < m_opaqueBatches && !anyCaster; ++b) anyCaster = m_batches[b].material->castShadows;
    const bool shadowsOn = m_lighting.shadows && anyCaster;
    Mat4 lightViewProj(1);
    if (shadowsOn) {
        // Both passes must use this same matrix, or the lit shader would look up the wrong texels.
        lightViewProj = FitShadowBox(m_camera, m_lighting.direction, m_lighting.shadowDistance, m_shadowSize);
        DrawShadowPass(lightViewProj);
    }
    DrawMainPass(lightViewProj, shadowsOn);
    if (runOverlays) RunOverlays();
    else ResetStateForOverlay();
}

// Undoes what the main pass or an overlay left behind, including the clockwise front face.
// DrawMainPass sets culling, depth and blending again itself, so nothing has to be restored
// afterwards.
void Renderer::ResetStateForOverlay() const {
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_window->BindFrameTarget();
}

void Renderer::RunOverlays() {
    if (!m_ready) return;
    ResetStateForOverlay();
    OverlayContext ctx{m_window->drawableWidth(), m_window->drawableHeight(), m_window->frameBuffer()};
    for (size_t i = 0; i < m_overlays.size(); ++i) {
        m_overlays[i].fn(ctx);
        // A pass may leave GL changed; resetting after it gives the next one the same entry state.
        ResetStateForOverlay();
    }
}

int Renderer::AddOverlayPass(std::function<void(const OverlayContext&)> pass) {
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // newer pass. Passes run in the order they were added.
    const int id = m_nextOverlayId++;
    m_overlays.push_back({id, std::move(pass)});
    return id;
}

void Renderer::RemoveOverlayPass(int id) {
    m_overlays.erase(std::remove_if(m_overlays.begin(), m_overlays.end(), [id](const Overlay& o) { return o.id == id; }),
                     m_overlays.end());
}

}  // namespace engine
