/*
 * Holds the GLSL for three programs that share one block of vertex inputs, so a mesh and its
 * instance data can be drawn with each of them. The vertex stages rebuild the world matrix from
 * four instance columns; the two colour stages multiply material, vertex and tint colour with the
 * texture, add emissive and glow, and apply fog last. Uniform names must match those Renderer
 * looks up, and each fragment input must match its vertex output.
 */
#include "engine/render/ShaderSources.h"

namespace engine::ShaderSources {

// Instance attributes carry the world matrix (slots 4..7), a multiplying tint
// (8) and an added glow (9) so identical meshes draw in one call.
#define LS_INSTANCE_INPUTS                          \
    "layout(location = 0) in vec3 a_position;\n"    \
    "layout(location = 1) in vec3 a_normal;\n"      \
    "layout(location = 2) in vec2 a_uv;\n"          \
    "layout(location = 3) in vec4 a_color;\n"       \
    "layout(location = 4) in vec4 i_world0;\n"      \
    "layout(location = 5) in vec4 i_world1;\n"      \
    "layout(location = 6) in vec4 i_world2;\n"      \
    "layout(location = 7) in vec4 i_world3;\n"      \
    "layout(location = 8) in vec4 i_tint;\n"        \
    "layout(location = 9) in vec4 i_glow;\n"

// Example for the normal: scale (2, 1, 1) gives s2 = (4, 1, 1), so normal (1, 1, 0) becomes (0.25,
// 1, 0) and, after the matrix, (0.5, 1, 0). The surface direction (1, -1, 0) becomes (2, -1, 0),
// still at a right angle to it. The 1e-8 floor avoids dividing by zero on an axis scaled to
// nothing.
const char* const kLitVertex = LS_INSTANCE_INPUTS R"(
uniform mat4 u_viewProj;
uniform mat4 u_lightViewProj;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_glow;
out vec4 v_shadowPos;
void main() {
    mat4 world = mat4(i_world0, i_world1, i_world2, i_world3);
    vec4 wp = world * vec4(a_position, 1.0);
    // Rotation times scale: dividing by the squared column lengths gives the
    // inverse-transpose without an inverse per vertex.
    vec3 s2 = vec3(dot(world[0].xyz, world[0].xyz), dot(world[1].xyz, world[1].xyz),
                   dot(world[2].xyz, world[2].xyz));
    v_normal = mat3(world) * (a_normal / max(s2, vec3(1e-8)));
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = a_color * i_tint;
    v_glow = i_glow.rgb;
    v_shadowPos = u_lightViewProj * wp;
    gl_Position = u_viewProj * wp;
}
)";

// ShadowLight maps clip space from -1..1 to 0..1 and treats points outside the map as lit. The
// bias shrinks as the surface turns to the light: ndl 0.5 gives 0.0024, against 0.004 at grazing
// angles, where a texel spans more depth. A fully shadowed point at strength 0.6 keeps 0.4 of the
// direct light; ambient is not shadowed. Fog changes the colour but leaves alpha alone.
const char* const kLitFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_glow;
in vec4 v_shadowPos;
layout(location = 0) out vec4 o_color;
uniform vec4 u_color;
uniform vec3 u_emissive;
uniform float u_specular;
uniform float u_shininess;
uniform sampler2D u_texture;
uniform vec3 u_lightDir;      // the way the light travels, normalised
uniform vec3 u_lightColor;    // colour times intensity
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;  // 0: no shadow on this draw
uniform vec3 u_fogColor;
uniform vec3 u_fog;              // start, 1 / (end - start), on (0 or 1)
float ShadowLight(float ndl) {
    vec3 p = v_shadowPos.xyz / v_shadowPos.w * 0.5 + 0.5;
    if (u_shadowStrength <= 0.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    float bias = mix(0.004, 0.0008, ndl);
    float lit = texture(u_shadowMap, vec3(p.xy, p.z - bias));
    return mix(1.0, lit, u_shadowStrength);
}
void main() {
    vec4 base = u_color * v_color * texture(u_texture, v_uv);
    vec3 n = normalize(v_normal);
    vec3 toLight = -u_lightDir;
    float ndl = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(u_cameraPos - v_worldPos);
    float spec = ndl > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), u_shininess) * u_specular : 0.0;
    float shadow = ShadowLight(ndl);
    vec3 rgb = base.rgb * (u_ambient + u_lightColor * ndl * shadow) + u_lightColor * spec * shadow;
    rgb += u_emissive + v_glow;
    float f = u_fog.z * clamp((length(v_worldPos - u_cameraPos) - u_fog.x) * u_fog.y, 0.0, 1.0);
    o_color = vec4(mix(rgb, u_fogColor, f), base.a);
}
)";

// No normal or shadow position is passed on; the world position is there only for the fog
// distance.
const char* const kUnlitVertex = LS_INSTANCE_INPUTS R"(
uniform mat4 u_viewProj;
out vec3 v_worldPos;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_glow;
void main() {
    mat4 world = mat4(i_world0, i_world1, i_world2, i_world3);
    vec4 wp = world * vec4(a_position, 1.0);
    v_worldPos = wp.xyz;
    v_uv = a_uv;
    v_color = a_color * i_tint;
    v_glow = i_glow.rgb;
    gl_Position = u_viewProj * wp;
}
)";

// Additive output is added to a background that already has its fog, so mixing in the fog colour
// would count it twice. At f = 0.75 an additive 0.8 fades to 0.2 instead.
const char* const kUnlitFragment = R"(
in vec3 v_worldPos;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_glow;
layout(location = 0) out vec4 o_color;
uniform vec4 u_color;
uniform vec3 u_emissive;
uniform sampler2D u_texture;
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec3 u_fog;       // start, 1 / (end - start), on (0 or 1)
uniform float u_additive; // fog fades additive light out instead of tinting it
void main() {
    vec4 c = u_color * v_color * texture(u_texture, v_uv);
    c.rgb += u_emissive + v_glow;
    float f = u_fog.z * clamp((length(v_worldPos - u_cameraPos) - u_fog.x) * u_fog.y, 0.0, 1.0);
    if (u_additive > 0.5) c.rgb *= 1.0 - f;
    else c.rgb = mix(c.rgb, u_fogColor, f);
    o_color = c;
}
)";

// Transforms positions with the same matrices as the lit vertex stage, so stored and compared
// depths agree.
const char* const kDepthVertex = LS_INSTANCE_INPUTS R"(
uniform mat4 u_lightViewProj;
void main() {
    mat4 world = mat4(i_world0, i_world1, i_world2, i_world3);
    gl_Position = u_lightViewProj * (world * vec4(a_position, 1.0));
}
)";

// Depth is written without any fragment code. No texture is read, so transparent texels of an
// opaque material still cast a shadow.
const char* const kDepthFragment = R"(
void main() {}
)";

#undef LS_INSTANCE_INPUTS

}  // namespace engine::ShaderSources
