/*
 * Measures interface objects and writes their sizes and positions in one walk from parent to
 * child. LayoutAll visits the root canvases, LayoutCanvas skips those not marked dirty, and
 * LayoutNode fits an object, re-anchors it, arranges its group and then descends. Wishes travel
 * the other way: a group's PreferredSize asks its children, which may be groups themselves.
 * Rectangle setters mark the canvases above them dirty again, so a pass that moved something is
 * followed by another until nothing changes.
 */
#include "engine/ui/Layout.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/Screen.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Decides which children a group measures and places; PreferredSize and Arrange must both use it
// or their sums would disagree. A child left out here is still visited by LayoutNode and keeps its
// own anchors.
bool TakesPart(const SceneObject* child) {
    if (!child->activeSelf() || !RectTransform::Of(child)) return false;
    const LayoutElement* le = child->GetComponent<LayoutElement>();
    return !(le && le->enabled() && le->ignoreLayout);
}

// The object's own wish before any per-child override.
Vec2 ContentSize(SceneObject* obj, bool* known) {
    *known = true;
    // The order is a priority: an enabled group wins over text, and text over an image. An image
    // without a sprite has no wish of its own.
    if (const LayoutGroup* g = obj->GetComponent<LayoutGroup>(); g && g->enabled()) return g->PreferredSize();
    if (Text* t = obj->GetComponent<Text>(); t && t->enabled()) return {t->preferredWidth(), t->preferredHeight()};
    if (const Image* img = obj->GetComponent<Image>(); img && img->enabled() && img->sprite())
        return img->preferredSize();
    *known = false;
    // With no content to ask, the present size is the answer, so fitting such an object leaves its
    // size as it is.
    const RectTransform* rt = RectTransform::Of(obj);
    return rt ? rt->rect().size() : Vec2(0);
}

float AlignFraction(HAlign h) { return h == HAlign::Left ? 0.0f : h == HAlign::Center ? 0.5f : 1.0f; }
float AlignFraction(VAlign v) { return v == VAlign::Top ? 0.0f : v == VAlign::Middle ? 0.5f : 1.0f; }

// `parent` is the rectangle of the object's parent, handed down so no node
// climbs the chain again: a pass costs one visit per object.
void LayoutNode(SceneObject* obj, const UiRect& parent) {
    if (!obj->activeInHierarchy()) return;
    // Stays zero for an object without a RectTransform, so its children see the same parent
    // rectangle that RectAbove would give them.
    UiRect own{};
    RectTransform* rt;
    ContentSizeFitter* f;
    LayoutGroup* g;
    obj->GetComponents(rt, f, g);
    if (rt) {
        // The fitter asks ContentSize, not UiLayout::PreferredSize, so a LayoutElement on the same
        // object does not affect its own fit; that override speaks to a parent group.
        if (f && f->enabled()) {
            bool known = false;
            if (f->horizontalFit == ContentSizeFitter::Fit::PreferredSize)
                rt->SetSizeWithCurrentAnchors(true, ContentSize(obj, &known).x, parent);
            // Height after width: wrapped text needs its final width first.
            if (f->verticalFit == ContentSizeFitter::Fit::PreferredSize)
                rt->SetSizeWithCurrentAnchors(false, ContentSize(obj, &known).y, parent);
        }
        rt->ApplyLayout(parent);
        // Has to be read after the fitter has changed the size, since both the group and the
        // children below work from this rectangle.
        own = rt->RectIn(parent);
        if (g && g->enabled()) g->Arrange(own);
    }
    // Children come last: Arrange has by then given them their final anchors, sizes and positions
    // against this same rectangle.
    for (SceneObject* child : obj->children()) LayoutNode(child, own);
}

}  // namespace

// A missing key keeps the current value. A negative width or height leaves that axis to the
// content.
void LayoutElement::Load(const nlohmann::json& props, LoadContext&) {
    preferredWidth = json::GetFloat(props, "preferredWidth", preferredWidth);
    preferredHeight = json::GetFloat(props, "preferredHeight", preferredHeight);
    ignoreLayout = json::GetBool(props, "ignoreLayout", ignoreLayout);
}

// Sums the children's wishes along the group's direction and takes the largest across it, then
// adds padding. A vertical group with children of 100x20 and 80x30, spacing 5 and padding 10 on
// each side wants 120 by 75. With no children, the padding alone remains.
Vec2 LayoutGroup::PreferredSize() const {
    const int main = m_vertical ? 1 : 0, cross = 1 - main;
    float along = 0, across = 0;
    int n = 0;
    for (SceneObject* child : gameObject()->children()) {
        if (!TakesPart(child)) continue;
        const Vec2 p = UiLayout::PreferredSize(child);
        along += p[main];
        across = std::max(across, p[cross]);
        ++n;
    }
    if (n > 1) along += spacing * static_cast<float>(n - 1);
    Vec2 out;
    out[main] = along;
    out[cross] = across;
    out.x += padding.left + padding.right;
    out.y += padding.top + padding.bottom;
    return out;
}

void LayoutGroup::Arrange() {
    if (const RectTransform* self = RectTransform::Of(gameObject())) Arrange(self->rect());
}

// Places the children in order along the main axis. Take a horizontal group with 300 units inside,
// two children 100 wide and spacing 20: 220 are used and 80 are spare. Centred, they start at 40
// and 160. With forced expansion each gets a slot of 140; a controlled child fills it, at 0 and
// 160, while others keep their 100 and sit in the middle of the slot, at 20 and 180.
void LayoutGroup::Arrange(const UiRect& r) {
    const int main = m_vertical ? 1 : 0, cross = 1 - main;
    const Vec2 inner(r.width - padding.left - padding.right, r.height - padding.top - padding.bottom);
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    // Gather sizes first: children are placed from the top-left inner corner,
    // x to the right and y downward.
    struct Item {
        RectTransform* rt;
        Vec2 size;
    };
    // Reused between calls to save allocations. The list is shared by every group on the thread,
    // so Arrange must not be entered again while it is in use; LayoutNode descends only after it
    // returns.
    thread_local std::vector<Item> items;
    items.clear();
    float used = 0;
    for (SceneObject* child : gameObject()->children()) {
        if (!TakesPart(child)) continue;
        RectTransform* crt = RectTransform::Of(child);
        // The size must be taken before the anchors are replaced below, because a stretched
        // child's size still depends on them.
        Vec2 size = crt->RectIn(r).size();
        const Vec2 pref = UiLayout::PreferredSize(child);
        for (int a = 0; a < 2; ++a)
            if (control[a]) size[a] = pref[a];
        // Across the group, expansion fills the whole inner size, but only where the group also
        // controls that size.
        if (control[cross] && expand[cross]) size[cross] = inner[cross];
        items.push_back({crt, size});
        used += size[main];
    }
    if (items.empty()) return;
    if (reverseArrangement) std::reverse(items.begin(), items.end());
    used += spacing * static_cast<float>(items.size() - 1);
    // When the children need more room than there is, nothing shrinks: spare is zero and they run
    // on past the far edge.
    const float spare = std::max(0.0f, inner[main] - used);
    float extraEach = 0, lead = 0;
    if (expand[main]) {
        extraEach = spare / static_cast<float>(items.size());
    } else {
        lead = spare * (m_vertical ? AlignFraction(alignV) : AlignFraction(alignH));
    }
    const float crossFrac = m_vertical ? AlignFraction(alignH) : AlignFraction(alignV);

    float cursor = lead;
    for (Item& it : items) {
        // The slot is fixed before the child's size may grow to fill it, so the cursor advances by
        // the same amount either way.
        float slot = it.size[main] + extraEach;
        if (expand[main] && control[main]) it.size[main] = slot;
        Vec2 offset;  // top-left of the child from the inner top-left, y down
        offset[main] = cursor + (slot - it.size[main]) * 0.5f;
        offset[cross] = (inner[cross] - it.size[cross]) * crossFrac;
        cursor += slot + spacing;

        RectTransform* c = it.rt;
        // Both anchors go to the parent's top-left corner. The anchor span is then zero, so the
        // size delta is the child's exact size. This must precede SetAnchoredPosition, which works
        // out its reference point from the anchors.
        c->SetAnchors(Vec2(0, 1), Vec2(0, 1));
        c->SetSizeDelta(it.size);
        const Vec2 topLeft(padding.left + offset.x, -(padding.top + offset.y));
        const Vec2 pivot = c->pivot();
        // Anchored positions refer to the pivot, so step from the top-left corner to it: a 100x40
        // child with a centred pivot moves 50 right and 20 down. Passing `r` also records the
        // anchor reference, so the child's own ApplyLayout finds nothing to move.
        c->SetAnchoredPosition(topLeft + Vec2(pivot.x * it.size.x, -(1 - pivot.y) * it.size.y), r);
    }
}

void LayoutGroup::Load(const nlohmann::json& props, LoadContext& ctx) {
    if (props.contains("padding")) {
        const auto& p = props["padding"];
        // A value of the wrong shape is reported and the earlier padding stays in force.
        if (p.is_array() && p.size() == 4 && p[0].is_number()) {
            padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
        } else {
            ctx.Error("padding must be [left, right, top, bottom]");
        }
    }
    spacing = json::GetFloat(props, "spacing", spacing);
    if (props.contains("childAlignment")) {
        const std::string a = json::GetString(props, "childAlignment");
        if (!ParseTextAlignment(a, alignH, alignV)) ctx.Error("unknown childAlignment \"" + a + "\"");
    }
    childControlWidth = json::GetBool(props, "childControlWidth", childControlWidth);
    childControlHeight = json::GetBool(props, "childControlHeight", childControlHeight);
    childForceExpandWidth = json::GetBool(props, "childForceExpandWidth", childForceExpandWidth);
    childForceExpandHeight = json::GetBool(props, "childForceExpandHeight", childForceExpandHeight);
    reverseArrangement = json::GetBool(props, "reverseArrangement", reverseArrangement);
}

void ContentSizeFitter::Load(const nlohmann::json& props, LoadContext&) {
    // A missing key keeps the present setting, while any string other than "PreferredSize" means
    // Unconstrained.
    const auto fit = [&](const char* key, Fit fallback) {
        if (!props.contains(key)) return fallback;
        return json::GetString(props, key) == "PreferredSize" ? Fit::PreferredSize : Fit::Unconstrained;
    };
    horizontalFit = fit("horizontalFit", horizontalFit);
    verticalFit = fit("verticalFit", verticalFit);
}

namespace UiLayout {

Vec2 PreferredSize(SceneObject* obj) {
    bool known = false;
    Vec2 size = ContentSize(obj, &known);
    if (const LayoutElement* le = obj->GetComponent<LayoutElement>(); le && le->enabled()) {
        // Each axis is overridden separately, and zero is a real override; only a negative value
        // falls through to the content.
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
    }
    return size;
}

void LayoutCanvas(Canvas& canvas) {
    // Fitting is cheap and reports a change of screen size or scale itself.
    canvas.FitScreen(Screen::Width(), Screen::Height());
    // Tested after FitScreen, so a resize found there is handled in this same call.
    if (!canvas.layoutDirty()) return;
    // Cleared first: whatever the pass moves marks the canvas again, so a
    // pass that has not settled runs once more next time, as it always did.
    canvas.ClearLayoutDirty();
    LayoutNode(canvas.gameObject(), RectTransform::RectAbove(canvas.gameObject()));
}

void MarkDirty(const SceneObject* obj) {
    // Every canvas up the chain: whichever is the root when the pass runs.
    for (const SceneObject* o = obj; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) c->MarkLayoutDirty();
}

void LayoutAll() {
    // Labels measure with the shared font: a new font or a rebuilt atlas
    // may change every label's size.
    static const Font* lastFont = nullptr;
    static uint32_t lastGeneration = 0;
    const Font* font = Text::font();
    const uint32_t generation = font ? font->generation() : 0;
    // The generation is compared as well as the pointer, since an atlas can be rebuilt inside the
    // same Font object.
    const bool fontChanged = font != lastFont || generation != lastGeneration;
    lastFont = font;
    lastGeneration = generation;
    thread_local std::vector<Canvas*> canvases;
    Canvas::SortedRootCanvases(canvases);
    for (Canvas* c : canvases) {
        // The remembered font is already updated, so every canvas in this list must be marked
        // during this one call.
        if (fontChanged) c->MarkLayoutDirty();
        LayoutCanvas(*c);
    }
}

// Leaves the canvas's dirty flag uncleared, so the next regular pass still runs if anything moved.
// A null root is ignored.
void Rebuild(SceneObject* root) {
    if (root) LayoutNode(root, RectTransform::RectAbove(root));
}

}  // namespace UiLayout
}  // namespace engine
