/*
 * Turns anchors, pivot and size delta into a rectangle and keeps the object's local position in
 * step with its parent's. The position lives in the Transform, and the anchored position is
 * derived from it by subtracting a reference point. The last reference used is remembered, so
 * ApplyLayout can shift the object by just the amount the reference moved. Setters and a moved
 * reference go through Changed, which asks the canvases above for a layout pass.
 */
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Layout.h"

namespace engine {

RectTransform* RectTransform::Of(const SceneObject* obj) { return obj ? obj->GetComponent<RectTransform>() : nullptr; }

void RectTransform::Changed() {
    if (SceneObject* obj = gameObject()) UiLayout::MarkDirty(obj);
}

void RectTransform::Change(Vec2& field, Vec2 value) {
    // Writing an equal value must not mark the layout dirty. Arrange rewrites its children on each
    // run, and without this test the passes would never settle.
    if (SameBits(field, value)) return;
    field = value;
    Changed();
}

// The remembered reference is read by the next pass, so moving it is a change.
void RectTransform::RememberReference(Vec2 ref) {
    if (m_referenceKnown && SameBits(ref, m_lastReference)) return;
    m_lastReference = ref;
    m_referenceKnown = true;
    Changed();
}

namespace {
void OnLayoutChange(SceneObject& obj) { UiLayout::MarkDirty(&obj); }

void Watch(SceneObject* obj) {
    SceneObject::SetLayoutListener(OnLayoutChange);
    obj->WatchLayout();
}
}  // namespace

void RectTransform::OnCreate() {
    Watch(gameObject());
    Changed();
}

UiRect RectTransform::parentRect() const { return RectAbove(gameObject()); }

UiRect RectTransform::RectAbove(const SceneObject* obj) {
    const RectTransform* prt = obj ? Of(obj->parent()) : nullptr;
    return prt ? prt->rect() : UiRect{};
}

UiRect RectTransform::rect() const { return RectIn(parentRect()); }

// Anchors give a share of the parent and the delta is added to it: stretched from 0 to 1 in a
// parent 200 wide, a delta of -20 gives 180. With a centred pivot the rectangle then starts at x =
// -90.
UiRect RectTransform::RectIn(const UiRect& pr) const {
    const Vec2 size = (m_anchorMax - m_anchorMin) * pr.size() + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

// The pivot's share of the way between the two anchors. In a parent spanning -100 to 100, anchors
// 0.25 and 0.75 lie at -50 and 50, so a centred pivot gives 0.
Vec2 RectTransform::AnchorReference(const UiRect& pr) const {
    const Vec2 lo = pr.min() + m_anchorMin * pr.size();
    const Vec2 hi = pr.min() + m_anchorMax * pr.size();
    return lo + (hi - lo) * m_pivot;
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 lp = transform().localPosition();
    return Vec2(lp.x, lp.y) - AnchorReference(parentRect());
}

void RectTransform::SetAnchoredPosition(Vec2 p) { SetAnchoredPosition(p, parentRect()); }

void RectTransform::SetAnchoredPosition(Vec2 p, const UiRect& parent) {
    const Vec2 ref = AnchorReference(parent);
    const Vec3 lp = transform().localPosition();
    transform().SetLocalPosition(Vec3(ref + p, lp.z));
    // Remembered so that a later ApplyLayout measures its shift from the point used here.
    RememberReference(ref);
}

void RectTransform::ApplyLayout() { ApplyLayout(parentRect()); }

void RectTransform::ApplyLayout(const UiRect& parent) {
    const Vec2 ref = AnchorReference(parent);
    // On the first call there is no old reference to compare with, so the present local position
    // is taken as right and only the reference is recorded.
    if (!m_referenceKnown) {
        RememberReference(ref);
        return;
    }
    if (ref == m_lastReference) return;
    const Vec3 lp = transform().localPosition();
    // Moves by the change of reference, keeping depth. If a right anchor goes from 100 to 150, a
    // local x of 80 becomes 130, still 20 short of it.
    transform().SetLocalPosition(Vec3(Vec2(lp.x, lp.y) - m_lastReference + ref, lp.z));
    RememberReference(ref);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    SetSizeWithCurrentAnchors(horizontal, size, parentRect());
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size, const UiRect& pr) {
    const int axis = horizontal ? 0 : 1;
    Vec2 delta = m_sizeDelta;
    // Solves RectIn's size formula for the delta, so the anchors stay as they are. The other axis
    // is untouched.
    delta[axis] = size - (m_anchorMax[axis] - m_anchorMin[axis]) * pr.size()[axis];
    SetSizeDelta(delta);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const UiRect r = rect();
    const Mat4& m = transform().localToWorld();
    const auto world = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
    return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height),
            world(r.x + r.width, r.y)};
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    // A flat point needs a depth before the inverse transform, so it is given the object's own.
    const Vec3 local = transform().InverseTransformPoint(Vec3(world, transform().position().z));
    return {local.x, local.y};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const { return ContainsWorldPoint(world, rect()); }

bool RectTransform::ContainsWorldPoint(Vec2 world, const UiRect& own) const {
    return own.Contains(WorldToLocal(world));
}

void RectTransform::Load(const nlohmann::json& props, LoadContext&) {
    Watch(gameObject());
    // Anchors and pivot come before the position, because the anchor reference is computed from
    // them.
    SetAnchorMin(json::GetVec2(props, "anchorMin", m_anchorMin));
    SetAnchorMax(json::GetVec2(props, "anchorMax", m_anchorMax));
    SetPivot(json::GetVec2(props, "pivot", m_pivot));
    SetSizeDelta(json::GetVec2(props, "sizeDelta", m_sizeDelta));
    // Parents load before children, so the anchor reference is known here;
    // an anchored position wins over the object's plain "position".
    if (props.contains("anchoredPosition")) {
        SetAnchoredPosition(json::GetVec2(props, "anchoredPosition"));
    } else {
        ApplyLayout();
    }
}

}  // namespace engine
