/*
 * Walks the objects under a root canvas depth first and flattens their graphics into screen-space
 * quads. A graphic fills the shared builder in local units, the object's world matrix moves those
 * quads, and they are appended in visiting order, so later ones paint over earlier ones. The clip
 * box and the parent rectangle are passed down the recursion, so a mask affects its own subtree
 * and not its siblings.
 */
#include "engine/ui/UiBatcher.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {

UiBatcher::UiBatcher() {
    m_builder.quads.reserve(1024);
    m_canvases.reserve(64);
}

void UiBatcher::Build(UiDrawList& out) {
    out.Clear();
    Canvas::SortedRootCanvases(m_canvases);
    for (Canvas* c : m_canvases) BuildCanvas(*c, out);
}

// Adds to the list without clearing it, which is how Build stacks several canvases in one list.
void UiBatcher::BuildCanvas(Canvas& canvas, UiDrawList& out) {
    if (!canvas.isActiveAndEnabled()) return;
    const RectTransform* rt = RectTransform::Of(canvas.gameObject());
    Node(canvas.gameObject(), UiClip{}, rt ? rt->parentRect() : UiRect{}, out);
}

void UiBatcher::Append(const UiQuad& q, const UiClip& clip, UiDrawList& out) {
    // Merges with the last command only: joining an earlier one would change the paint order.
    // Textures A, B, A therefore give three commands.
    if (out.commands.empty() || out.commands.back().texture != q.texture || !(out.commands.back().clip == clip)) {
        UiDrawCommand cmd;
        cmd.texture = q.texture;
        cmd.clip = clip;
        // Read before the vertices go in, so it is the index of the quad about to be added.
        cmd.firstQuad = out.quadCount();
        out.commands.push_back(cmd);
    }
    out.vertices.insert(out.vertices.end(), q.v, q.v + 4);
    ++out.commands.back().quadCount;
}

void UiBatcher::Node(SceneObject* obj, const UiClip& clip, const UiRect& parentRect, UiDrawList& out) {
    if (!obj->activeInHierarchy()) return;
    // A disabled canvas hides its whole subtree, while a disabled graphic further down hides just
    // itself.
    if (const Canvas* nested = obj->GetComponent<Canvas>(); nested && !nested->enabled()) return;
    const Mask* mask = obj->GetComponent<Mask>();
    const bool masking = mask && mask->isActiveAndEnabled();
    const RectTransform* rt = RectTransform::Of(obj);

    if (rt) {
        const Mat4& m = obj->transform().localToWorld();
        // Text stays crisp only if glyph texels land on whole pixels; that is
        // possible while the widget is not rotated.
        const bool upright = std::abs(m[0][1]) < 1e-5f && std::abs(m[1][0]) < 1e-5f;
        const float pixelScale = std::abs(m[0][0]) > 0 ? std::abs(m[0][0]) : 1.0f;
        const UiRect r = rt->RectIn(parentRect);
        for (const auto& c : obj->components()) {
            auto* g = ComponentCast<Graphic>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (masking && !mask->showMaskGraphic) continue;
            m_builder.Clear();
            m_builder.pixelScale = pixelScale;
            g->Populate(m_builder, r);
            // The x/y part of the world matrix is all a flat quad needs.
            const float ax = m[0][0], ay = m[0][1], bx = m[1][0], by = m[1][1], tx = m[3][0], ty = m[3][1];
            for (UiQuad& q : m_builder.quads) {
                for (UiVertex& v : q.v) v.pos = Vec2(ax * v.pos.x + bx * v.pos.y + tx, ay * v.pos.x + by * v.pos.y + ty);
                if (q.snap && upright) {
                    // The shift comes from the first corner and moves all four, so the quad keeps
                    // its size: with a left edge at 10.3 and a right edge at 18.8, they land on 10
                    // and 18.5.
                    const Vec2 shift = glm::round(q.v[0].pos) - q.v[0].pos;
                    for (UiVertex& v : q.v) v.pos += shift;
                }
                Append(q, clip, out);
            }
        }
    }

    UiClip inner = clip;
    if (masking && rt) {
        // Starts inside out so the first corner sets both ends. The result is the upright box
        // around the corners, which for a rotated mask is larger than the mask.
        Vec2 lo(1e30f), hi(-1e30f);
        for (const Vec3& corner : rt->GetWorldCorners()) {
            lo = glm::min(lo, Vec2(corner));
            hi = glm::max(hi, Vec2(corner));
        }
        if (clip.on) {
            lo = glm::max(lo, Vec2(clip.x0, clip.y0));
            hi = glm::min(hi, Vec2(clip.x1, clip.y1));
            // Boxes that don't overlap collapse to zero size instead of turning inside out: 0..100
            // against 150..200 gives lo 150 and hi 100, so hi becomes 150.
            hi = glm::max(hi, lo);
        }
        inner = {true, lo.x, lo.y, hi.x, hi.y};
    }
    // Children without a rectangle of their own see the zero rectangle,
    // as rect() would give them.
    const UiRect mine = rt ? rt->RectIn(parentRect) : UiRect{};
    for (SceneObject* child : obj->children()) Node(child, inner, mine, out);
}

}  // namespace engine
