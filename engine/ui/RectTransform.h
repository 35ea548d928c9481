// Rectangle layout for interface objects: anchors in the parent's rectangle,
// a pivot, a size delta and an anchored position, kept on the object's
// Transform as its local position. Owns only those numbers; it reads the
// parent's rectangle and writes its own Transform, never a sibling's.
#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y = bottom-left corner
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

class RectTransform : public Component {
public:
    // Setters tell the layout that this tree needs a pass; they do nothing
    // when the value is the same to the bit.
    const Vec2& anchorMin() const { return m_anchorMin; }
    const Vec2& anchorMax() const { return m_anchorMax; }
    const Vec2& pivot() const { return m_pivot; }
    const Vec2& sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vec2 v) { Change(m_anchorMin, v); }
    void SetAnchorMax(Vec2 v) { Change(m_anchorMax, v); }
    void SetAnchors(Vec2 min, Vec2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    void SetPivot(Vec2 v) { Change(m_pivot, v); }
    void SetSizeDelta(Vec2 v) { Change(m_sizeDelta, v); }

    // Offset of the pivot from the anchor reference point. Backed by the
    // Transform, so code that moves the object's local position moves it too.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // The same, given the parent's rectangle.
    void SetAnchoredPosition(Vec2 p, const UiRect& parent);

    // This object's rectangle in its own local space (pivot at the origin),
    // worked out from the parent chain on demand.
    UiRect rect() const;
    // The same, given the parent's rectangle (walks that already know it
    // skip the climb up the parents).
    UiRect RectIn(const UiRect& parent) const;
    // The parent's rectangle in the parent's local space; the zero rectangle
    // for an object with no rectangle above it.
    UiRect parentRect() const;
    // The rectangle of `obj`'s parent, the zero rectangle where it has none:
    // where a walk down from `obj` starts.
    static UiRect RectAbove(const SceneObject* obj);
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // World point -> this rectangle's local space (z dropped).
    Vec2 WorldToLocal(Vec2 world) const;
    bool ContainsWorldPoint(Vec2 world) const;
    // The same, given this object's own rectangle.
    bool ContainsWorldPoint(Vec2 world, const UiRect& own) const;

    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    void SetSizeWithCurrentAnchors(bool horizontal, float size, const UiRect& parent);
    // Re-applies anchors after the parent's size changed: the anchored
    // position stays, the local position follows the new anchor reference.
    void ApplyLayout();
    void ApplyLayout(const UiRect& parent);

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void OnCreate() override;

    static RectTransform* Of(const SceneObject* obj);

private:
    Vec2 AnchorReference(const UiRect& parent) const;  // in parent local space
    void Change(Vec2& field, Vec2 value);
    void RememberReference(Vec2 ref);
    void Changed();
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100, 100};
    Vec2 m_lastReference{0, 0};
    bool m_referenceKnown = false;

};

}  // namespace engine
