#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

RectTransform* RectTransform::Of(const SceneObject* obj) { return obj ? obj->GetComponent<RectTransform>() : nullptr; }

UiRect RectTransform::parentRect() const { return RectAbove(gameObject()); }

UiRect RectTransform::RectAbove(const SceneObject* obj) {
    const RectTransform* prt = obj ? Of(obj->parent()) : nullptr;
    return prt ? prt->rect() : UiRect{};
}

UiRect RectTransform::rect() const { return RectIn(parentRect()); }

UiRect RectTransform::RectIn(const UiRect& pr) const {
    const Vec2 size = (anchorMax - anchorMin) * pr.size() + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference(const UiRect& pr) const {
    const Vec2 lo = pr.min() + anchorMin * pr.size();
    const Vec2 hi = pr.min() + anchorMax * pr.size();
    return lo + (hi - lo) * pivot;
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
    m_lastReference = ref;
    m_referenceKnown = true;
}

void RectTransform::ApplyLayout() { ApplyLayout(parentRect()); }

void RectTransform::ApplyLayout(const UiRect& parent) {
    const Vec2 ref = AnchorReference(parent);
    if (!m_referenceKnown) {
        m_lastReference = ref;
        m_referenceKnown = true;
        return;
    }
    if (ref == m_lastReference) return;
    const Vec3 lp = transform().localPosition();
    transform().SetLocalPosition(Vec3(Vec2(lp.x, lp.y) - m_lastReference + ref, lp.z));
    m_lastReference = ref;
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    SetSizeWithCurrentAnchors(horizontal, size, parentRect());
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size, const UiRect& pr) {
    const int axis = horizontal ? 0 : 1;
    sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * pr.size()[axis];
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const UiRect r = rect();
    const Mat4& m = transform().localToWorld();
    const auto world = [&](float x, float y) { return Vec3(m * Vec4(x, y, 0, 1)); };
    return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height),
            world(r.x + r.width, r.y)};
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    const Vec3 local = transform().InverseTransformPoint(Vec3(world, transform().position().z));
    return {local.x, local.y};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const { return ContainsWorldPoint(world, rect()); }

bool RectTransform::ContainsWorldPoint(Vec2 world, const UiRect& own) const {
    return own.Contains(WorldToLocal(world));
}

void RectTransform::Load(const nlohmann::json& props, LoadContext&) {
    anchorMin = json::GetVec2(props, "anchorMin", anchorMin);
    anchorMax = json::GetVec2(props, "anchorMax", anchorMax);
    pivot = json::GetVec2(props, "pivot", pivot);
    sizeDelta = json::GetVec2(props, "sizeDelta", sizeDelta);
    // Parents load before children, so the anchor reference is known here;
    // an anchored position wins over the object's plain "position".
    if (props.contains("anchoredPosition")) {
        SetAnchoredPosition(json::GetVec2(props, "anchoredPosition"));
    } else {
        ApplyLayout();
    }
}

}  // namespace engine
