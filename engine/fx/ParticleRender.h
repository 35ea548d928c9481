// Draws every live particle system as camera-facing billboards, additive or
// alpha blended, through the scene renderer's submitter hook. Reads the
// systems only; owns one reused draw buffer.
#pragma once

namespace engine {

class Renderer;

void SubmitParticles(Renderer& renderer);

}  // namespace engine
