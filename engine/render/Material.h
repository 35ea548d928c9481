// How a surface is drawn: base colour and texture, emissive light, blending
// and which shader family (lit or unlit). Shared by every renderer that uses
// it, so identical materials batch into one instanced draw; per-object
// changes (a hit flash, a fade) go in the draw's tint and glow instead.
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class BlendMode { Opaque, Alpha, Additive };

struct Material {
    Vec4 color{1};
    const Texture* texture = nullptr;  // null: plain white
    Vec3 emissive{0};
    BlendMode blend = BlendMode::Opaque;
    bool lit = true;
    bool castShadows = true;
    bool receiveShadows = true;
    bool doubleSided = false;
    bool fog = true;
    float specular = 0.12f;
    float shininess = 24.f;
    // Blended draws sort back to front within the same queue; lower queues
    // draw first.
    int queue = 0;
    // An opaque surface drawn see-through for a while (an obstacle faded out
    // of the way) keeps its lighting under alpha blending.
    bool litWhenBlended = false;
};

}  // namespace engine
