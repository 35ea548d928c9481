// Draws the world: walks the active objects once, collects the live
// cameras, the first live light and fog, and every enabled MeshRenderer,
// then renders each camera in depth order (overlays after the last).
// Reads the scene only; it never changes an object.
#pragma once

namespace engine {

class World;
class Renderer;

// Needs only a ready renderer; with no live camera only the overlays run.
void RenderScene(World& world, Renderer& renderer);

// Extra drawing (particles) added by other modules: run for every camera,
// between BeginFrame and EndFrame, after the mesh renderers. Adding the same
// function twice has no effect.
using SceneSubmitter = void (*)(Renderer& renderer);
void AddSceneSubmitter(SceneSubmitter submitter);

// Registers MeshRenderer, Camera, DirectionalLight and Fog with the
// component registry (idempotent).
void RegisterRenderComponents();

}  // namespace engine
