// GLSL bodies of the built-in programs, without a version line (see
// Shader.h). "lit": Lambert plus a little Blinn specular under one
// directional light and ambient, shadow map, fog, emissive, vertex colour,
// per-instance tint and glow. "unlit": colour times texture for effects,
// billboards and world-space text. "depth": the shadow caster pass.
#pragma once

namespace engine::ShaderSources {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
}  // namespace engine::ShaderSources
