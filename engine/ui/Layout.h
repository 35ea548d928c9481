// Automatic layout: horizontal and vertical groups that place their
// children, per-child overrides, a fitter that sizes an object to its
// content, and the per-frame pass that re-lays every canvas top-down (so a
// screen resize moves anchored widgets). Writes only rectangles.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class SceneObject;

class LayoutElement : public Component {
public:
    float preferredWidth = -1;   // < 0: not overridden
    float preferredHeight = -1;
    bool ignoreLayout = false;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;
};

struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    LayoutPadding padding;
    float spacing = 0;
    HAlign alignH = HAlign::Left;
    VAlign alignV = VAlign::Top;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    bool vertical() const { return m_vertical; }
    Vec2 PreferredSize() const;
    // Places the children inside this object's rectangle.
    void Arrange();
    // The same, given that rectangle.
    void Arrange(const UiRect& self);
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

protected:
    explicit LayoutGroup(bool vertical) : m_vertical(vertical) {}

private:
    bool m_vertical;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;
};

namespace UiLayout {
// Lays out every enabled root canvas for the current screen size. A canvas
// is passed over while nothing it reads has changed since a pass that itself
// changed nothing: running the pass again would give the same rectangles.
void LayoutAll();
void LayoutCanvas(Canvas& canvas);
// Lays out one subtree now (after code changed sizes and reads them back),
// whether or not anything changed.
void Rebuild(SceneObject* root);
// Asks for a pass of the canvases above `obj`. Rectangles, positions, tree
// changes, live components, label texts and sprites report themselves; code
// that changes a layout group's, element's or fitter's settings after the
// object is live calls this.
void MarkDirty(const SceneObject* obj);
// What the object would like to be: overrides, then a group, text or
// sprite's own wish, else its current size.
Vec2 PreferredSize(SceneObject* obj);
}  // namespace UiLayout

}  // namespace engine
