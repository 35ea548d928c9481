// Turns every visible canvas into one vertex list and a few draw commands:
// canvases by sorting order, widgets in hierarchy order, quads merged while
// they share a texture and a clip box. Owns reusable buffers only, so a
// steady frame allocates nothing; GL lives in UiRenderer.
#pragma once
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class SceneObject;

struct UiClip {
    bool on = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // screen pixels, origin bottom-left
    bool operator==(const UiClip& o) const {
        return on == o.on && (!on || (x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1));
    }
};

struct UiDrawCommand {
    UiTexture texture;
    UiClip clip;
    int firstQuad = 0;
    int quadCount = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;  // four per quad, screen pixels
    std::vector<UiDrawCommand> commands;
    void Clear() {
        vertices.clear();
        commands.clear();
    }
    int quadCount() const { return static_cast<int>(vertices.size() / 4); }
};

class UiBatcher {
public:
    UiBatcher();
    // Every enabled root canvas, back to front.
    void Build(UiDrawList& out);
    void BuildCanvas(Canvas& canvas, UiDrawList& out);

private:
    void Node(SceneObject* obj, const UiClip& clip, const UiRect& parentRect, UiDrawList& out);
    void Append(const UiQuad& q, const UiClip& clip, UiDrawList& out);
    UiMeshBuilder m_builder;
    std::vector<Canvas*> m_canvases;
};

}  // namespace engine
