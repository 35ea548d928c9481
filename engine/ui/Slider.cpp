/*
 * Holds a number inside a range and shows it by moving the anchors of a fill and a handle. A press
 * or drag goes to SetFromPointer, which turns the screen point into a fraction of the track, then
 * through SetNormalizedValue to SetValue. SetValue is the one place that writes the value, so
 * range changes, loading and input all share its redraw and notification.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
bool Reversed(SlideDirection d) { return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom; }
int Axis(SlideDirection d) { return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1; }
}  // namespace

void Slider::SetRange(float min, float max) {
    // Bounds given in the wrong order are swapped: 10 and 0 become 0 to 10.
    m_min = std::min(min, max);
    m_max = std::max(min, max);
    SetValue(m_value, false);
}

void Slider::SetValue(float v, bool notify) {
    // NaN would pass through the clamp and differ from itself on every call, so it becomes the
    // minimum, as does either infinity.
    if (!std::isfinite(v)) v = m_min;
    v = std::clamp(v, m_min, m_max);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != m_value;
    m_value = v;
    // Runs even for an unchanged value, since the range may have moved: 5 sits halfway in 0 to 10
    // but a quarter along 0 to 20. It comes before the listeners, which then see the new state.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

// An empty range reads as 0 instead of dividing by zero.
float Slider::normalizedValue() const { return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f; }

void Slider::SetNormalizedValue(float t, bool notify) { SetValue(m_min + std::clamp(t, 0.0f, 1.0f) * (m_max - m_min), notify); }

void Slider::SetFillRect(RectTransform* rt) {
    m_fill = rt;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
    m_handle = rt;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = Axis(direction);
    const float t = normalizedValue();
    if (RectTransform* fill = m_fill.Get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // Only the sliding axis changes. At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
        // reversed, with the handle at 0.7.
        lo[a] = Reversed(direction) ? 1 - t : 0;
        hi[a] = Reversed(direction) ? 1 : t;
        fill->SetAnchors(lo, hi);
        fill->ApplyLayout();
    }
    if (RectTransform* handle = m_handle.Get()) {
        const float at = Reversed(direction) ? 1 - t : t;
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = at;
        handle->SetAnchors(lo, hi);
        handle->ApplyLayout();
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // The track is the rectangle the handle (else the fill) slides in.
    const RectTransform* track = RectTransform::Of(gameObject());
    // The handle's parent is measured, not the handle, which moves with the value.
    if (RectTransform* h = m_handle.Get(); h && RectTransform::Of(h->gameObject()->parent()))
        track = RectTransform::Of(h->gameObject()->parent());
    else if (RectTransform* f = m_fill.Get(); f && RectTransform::Of(f->gameObject()->parent()))
        track = RectTransform::Of(f->gameObject()->parent());
    if (!track) return;
    const UiRect r = track->rect();
    const Vec2 local = track->WorldToLocal(screen);
    const int a = Axis(direction);
    const float len = r.size()[a];
    if (len <= 0) return;
    // On a track from -100 to 100, local 50 gives 150 / 200 = 0.75, or 0.25 reversed. Points past
    // the ends are clamped in SetNormalizedValue.
    float t = (local[a] - r.min()[a]) / len;
    if (Reversed(direction)) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (interactable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (interactable()) SetFromPointer(e.position);
}

void Slider::Load(const nlohmann::json& props, LoadContext& ctx) {
    Selectable::Load(props, ctx);
    const std::string d = json::GetString(props, "direction", "LeftToRight");
    direction = d == "RightToLeft"   ? SlideDirection::RightToLeft
                : d == "BottomToTop" ? SlideDirection::BottomToTop
                : d == "TopToBottom" ? SlideDirection::TopToBottom
                                     : SlideDirection::LeftToRight;
    wholeNumbers = json::GetBool(props, "wholeNumbers", wholeNumbers);
    // The range must come before the value, or a value of 50 would be clamped to the default
    // maximum of 1.
    SetRange(json::GetFloat(props, "minValue", m_min), json::GetFloat(props, "maxValue", m_max));
    SetValue(json::GetFloat(props, "value", m_value), false);
    if (props.contains("fillRect"))
        ctx.ResolveObject(json::GetString(props, "fillRect"),
                          [this](SceneObject* o) { SetFillRect(RectTransform::Of(o)); });
    if (props.contains("handleRect"))
        ctx.ResolveObject(json::GetString(props, "handleRect"),
                          [this](SceneObject* o) { SetHandleRect(RectTransform::Of(o)); });
}

}  // namespace engine
