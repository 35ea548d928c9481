/*
 * Turns the particles of each live system into billboards for the renderer. For every system with
 * particles on an active object, SubmitParticles has BuildDrawData fill one shared buffer, fetches
 * the cached material and submits entry by entry. Register connects this to the scene through the
 * submitter hook.
 */
#include "engine/fx/ParticleRender.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Assets.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Rebuilds the material only when the library generation, blend mode or texture path differs from
// what the cache was built with, which avoids a texture lookup per system per draw. The reference
// points into the system's own cache.
const Material& ParticleMaterial(ParticleSystem& ps) {
    ParticleSystem::DrawCache& cache = ps.drawCache;
    const uint64_t generation = LibraryGeneration();
    if (cache.generation != generation || cache.blend != ps.blend || cache.texture != ps.texturePath) {
        Material m;
        m.blend = ps.blend;
        m.lit = false;
        m.castShadows = false;
        m.receiveShadows = false;
        m.texture = ps.texturePath.empty() ? nullptr : TextureLibrary::Get(ps.texturePath);
        cache.material = m;
        cache.blend = ps.blend;
        cache.texture = ps.texturePath;
        cache.generation = generation;
    }
    return cache.material;
}

}  // namespace

void SubmitParticles(Renderer& renderer) {
    static ParticleDrawData data;
    for (ParticleSystem* ps : ParticleSystem::Live()) {
        if (ps->particleCount() == 0 || !ps->gameObject()->activeInHierarchy()) continue;
        ps->BuildDrawData(data);
        const Material& material = ParticleMaterial(*ps);
        const int layer = ps->gameObject()->layer();
        for (size_t i = 0; i < data.positions.size(); ++i) {
            const float s = data.sizes[i];
            // lengthScale stretches one side only: size 0.5 with lengthScale 3 gives 0.5 by 1.5.
            renderer.SubmitBillboard(material, data.positions[i], Vec2(s, s * ps->lengthScale), layer, data.colors[i]);
        }
    }
}

void ParticleSystem::Register() {
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    AddSceneSubmitter(&SubmitParticles);
}

}  // namespace engine
