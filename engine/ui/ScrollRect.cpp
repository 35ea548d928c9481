/*
 * Scrolls a content rectangle inside a viewport and keeps optional scrollbars in step with it.
 * Drag, wheel and glide all produce an offset, ClampOffset cuts it to what the limits allow, and
 * MoveContent applies it. SyncBars then writes size and value to the bars and reports a changed
 * position. Bars drive the content the other way through their value listeners, and m_syncingBars
 * keeps the two directions from feeding each other. Both classes use fractions from 0 to 1, with
 * vertical 1 at the top.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// ---- Scrollbar ----------------------------------------------------------------

void Scrollbar::SetValue(float v, bool notify) {
    // Clamping alone would let NaN through, and NaN differs from itself, so every later call would
    // look like a change.
    v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    const bool changed = v != m_value;
    m_value = v;
    UpdateHandle();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Scrollbar::SetSize(float s) {
    // A size that is not a finite number falls back to a handle that fills the track.
    m_size = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 1.0f;
    UpdateHandle();
}

void Scrollbar::SetHandleRect(RectTransform* rt) {
    m_handle = rt;
    UpdateHandle();
}

void Scrollbar::UpdateHandle() {
    RectTransform* h = m_handle.Get();
    if (!h) return;
    const int a = direction == Direction::LeftToRight ? 0 : 1;
    // The value covers only the track left free by the handle. With size 0.2, value 0.5 spans 0.4
    // to 0.6 and value 1 spans 0.8 to 1.0, so the handle never leaves the track.
    const float start = m_value * (1 - m_size);
    Vec2 lo = h->anchorMin(), hi = h->anchorMax();
    lo[a] = start;
    hi[a] = start + m_size;
    h->SetAnchors(lo, hi);
    // Moves the handle to its new anchors at once instead of at the next layout pass.
    h->ApplyLayout();
}

void Scrollbar::SetFromPointer(Vec2 screen) {
    RectTransform* h = m_handle.Get();
    // The handle's anchors are fractions of its parent, so that parent is the track to measure
    // against; the bar's own rectangle serves when there is none.
    const RectTransform* track = h ? RectTransform::Of(h->gameObject()->parent()) : nullptr;
    if (!track) track = RectTransform::Of(gameObject());
    if (!track) return;
    const int a = direction == Direction::LeftToRight ? 0 : 1;
    const UiRect r = track->rect();
    const float travel = r.size()[a] * (1 - m_size);
    // A handle as long as the track has nowhere to go, and the division below would have a zero
    // divisor.
    if (travel <= 0) return;
    // The pointer holds the middle of the handle.
    const float local = track->WorldToLocal(screen)[a] - r.min()[a] - r.size()[a] * m_size * 0.5f;
    // On a track of 200 with size 0.2, a pointer 120 from the start gives (120 - 20) / 160 =
    // 0.625. Positions beyond the ends are clamped by SetValue.
    SetValue(local / travel);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (interactable()) SetFromPointer(e.position);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (interactable()) SetFromPointer(e.position);
}

void Scrollbar::Load(const nlohmann::json& props, LoadContext& ctx) {
    Selectable::Load(props, ctx);
    direction = json::GetString(props, "direction", "BottomToTop") == "LeftToRight" ? Direction::LeftToRight
                                                                                   : Direction::BottomToTop;
    // Size and value are stored without telling listeners; the handle takes them up when its
    // reference resolves.
    m_size = json::GetFloat(props, "size", m_size);
    m_value = json::GetFloat(props, "value", m_value);
    if (props.contains("handleRect"))
        ctx.ResolveObject(json::GetString(props, "handleRect"),
                          [this](SceneObject* o) { SetHandleRect(RectTransform::Of(o)); });
}

// ---- ScrollRect -----------------------------------------------------------------

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    m_vbar = s;
    // The listener ignores values that SyncBars itself writes; otherwise each sync would move the
    // content again. It captures this object, so the bar must not call it after the ScrollRect is
    // gone.
    if (s) s->onValueChanged.AddListener([this](float v) {
        if (!m_syncingBars) SetVerticalNormalizedPosition(v);
    });
    SyncBars();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    m_hbar = s;
    if (s) s->onValueChanged.AddListener([this](float v) {
        if (!m_syncingBars) SetHorizontalNormalizedPosition(v);
    });
    SyncBars();
}

// Gives both rectangles in the viewport's local space, where they can be compared directly.
// Content corners go through world space, so scaled or rotated content counts by its bounding box.
// Returns false, with the outputs not to be used, when content or viewport is missing.
bool ScrollRect::Bounds(UiRect& content, UiRect& view) const {
    const RectTransform* c = m_content.Get();
    const RectTransform* v = viewport();
    if (!c || !v) return false;
    view = v->rect();
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec3& corner : c->GetWorldCorners()) {
        const Vec2 p = v->WorldToLocal(Vec2(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    content = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

// Returns the part of `delta` the content may move. With a view from -100 to 100 and content from
// -300 to 100, a move of -30 becomes 0 since the top is already aligned, and +250 becomes 200,
// where the bottoms meet. A zero delta is useful too: it returns the correction that brings stray
// content back.
Vec2 ScrollRect::ClampOffset(Vec2 delta) const {
    UiRect c, v;
    if (!Bounds(c, v)) return Vec2(0);
    const bool enabled[2] = {horizontal, vertical};
    Vec2 out = delta;
    for (int a = 0; a < 2; ++a) {
        // Checked before the movement type, so a switched-off axis stays still even when movement
        // is unrestricted.
        if (!enabled[a]) {
            out[a] = 0;
            continue;
        }
        if (movementType == Movement::Unrestricted) continue;
        const float lo = c.min()[a] + delta[a];
        const float hi = lo + c.size()[a];
        if (c.size()[a] <= v.size()[a]) {
            // Short content sits at the start: the top of a vertical list,
            // the left of a horizontal one.
            out[a] = a == 1 ? v.max()[a] - (c.max()[a]) : v.min()[a] - c.min()[a];
        } else if (lo > v.min()[a]) {
            out[a] = v.min()[a] - c.min()[a];
        } else if (hi < v.max()[a]) {
            out[a] = v.max()[a] - c.max()[a];
        }
    }
    return out;
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = m_content.Get();
    if (!c || delta == Vec2(0)) return;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
}

void ScrollRect::ScrollBy(Vec2 delta) {
    MoveContent(ClampOffset(delta));
    SyncBars();
}

Vec2 ScrollRect::normalizedPosition() const {
    UiRect c, v;
    if (!Bounds(c, v)) return Vec2(0);
    Vec2 out(0);
    for (int a = 0; a < 2; ++a) {
        // Spare is how far the content can travel. Content that fits has none, so it reports its
        // resting place: the top, 1, vertically and the left, 0, horizontally. This also avoids
        // dividing by zero.
        const float spare = c.size()[a] - v.size()[a];
        if (spare <= 0) {
            out[a] = a == 1 ? 1.0f : 0.0f;
            continue;
        }
        out[a] = std::clamp((v.min()[a] - c.min()[a]) / spare, 0.0f, 1.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    UiRect c, v;
    if (!Bounds(c, v)) return;
    Vec2 delta(0);
    for (int a = 0; a < 2; ++a) {
        const float spare = c.size()[a] - v.size()[a];
        if (spare <= 0) continue;
        const float wantMin = v.min()[a] - std::clamp(p[a], 0.0f, 1.0f) * spare;
        delta[a] = wantMin - c.min()[a];
    }
    MoveContent(delta);
    StopMovement();
    SyncBars();
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollRect::SyncBars() {
    UiRect c, v;
    const Vec2 n = normalizedPosition();
    m_syncingBars = true;
    if (Bounds(c, v)) {
        if (Scrollbar* b = m_vbar.Get()) {
            // The handle shows the visible share: a view of 200 over content of 400 gives 0.5.
            // Empty content gives a full handle.
            b->SetSize(c.height > 0 ? std::min(1.0f, v.height / c.height) : 1.0f);
            b->SetValue(n.y);
        }
        if (Scrollbar* b = m_hbar.Get()) {
            b->SetSize(c.width > 0 ? std::min(1.0f, v.width / c.width) : 1.0f);
            b->SetValue(n.x);
        }
    }
    m_syncingBars = false;
    if (n != m_lastNormalized) {
        // Stored before the listeners run, so one that scrolls or syncs again from inside does not
        // get the same position reported twice.
        m_lastNormalized = n;
        onValueChanged.Invoke(n);
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    const RectTransform* v = viewport();
    RectTransform* c = m_content.Get();
    if (!v || !c) return;
    m_dragging = true;
    // From where the finger went down, so the list keeps up with it over
    // the distance it took to recognise the drag.
    m_dragStartPointer = v->WorldToLocal(e.pressPosition);
    m_dragStartContent = c->anchoredPosition();
    StopMovement();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    const RectTransform* v = viewport();
    RectTransform* c = m_content.Get();
    if (!m_dragging || !v || !c) return;
    // Worked out from where the drag began, not added up from step to step. Movement lost at an
    // end is therefore not carried along, and the content stays under the finger when it comes
    // back.
    const Vec2 wanted = m_dragStartContent + (v->WorldToLocal(e.position) - m_dragStartPointer);
    const Vec2 delta = ClampOffset(wanted - c->anchoredPosition());
    MoveContent(delta);
    // A frame time of zero would make the division below fail, so a sixtieth of a second stands
    // in.
    const float dt = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : 1.0f / 60.0f;
    // Smoothed so one jittery frame does not fling the list.
    m_velocity = glm::mix(m_velocity, delta / dt, 0.5f);
    SyncBars();
}

// The velocity is kept, and OnUpdate goes on from it if inertia is enabled.
void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    Vec2 delta = e.scrollDelta * scrollSensitivity;
    // A plain wheel reports only y, so a list that scrolls just sideways borrows it. This reads y
    // before its sign is flipped below.
    if (!vertical && horizontal && delta.x == 0) delta.x = -delta.y;
    // Wheel up shows what is above: the content moves down.
    delta.y = -delta.y;
    StopMovement();
    ScrollBy(delta);
}

void ScrollRect::OnUpdate() {
    if (!m_content.Get()) return;
    const float dt = Time::unscaledDeltaTime;
    if (!m_dragging && inertia && m_velocity != Vec2(0) && dt > 0) {
        const Vec2 step = m_velocity * dt;
        const Vec2 allowed = ClampOffset(step);
        // An axis stopped by a limit loses its speed, while the other axis may glide on.
        for (int a = 0; a < 2; ++a)
            if (std::abs(allowed[a] - step[a]) > 1e-4f) m_velocity[a] = 0;  // ran into an end
        MoveContent(allowed);
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25
        // leaves half after half a second. Below one unit per second the glide ends, as decay
        // alone would never reach zero.
        m_velocity *= std::pow(decelerationRate, dt);
        if (glm::dot(m_velocity, m_velocity) < 1.0f) m_velocity = Vec2(0);
    } else if (!m_dragging) {
        // Content that shrank or grew is pulled back inside.
        MoveContent(ClampOffset(Vec2(0)));
    }
    // Runs every frame, since content or viewport can change size without any scroll event.
    SyncBars();
}

void ScrollRect::Load(const nlohmann::json& props, LoadContext& ctx) {
    horizontal = json::GetBool(props, "horizontal", horizontal);
    vertical = json::GetBool(props, "vertical", vertical);
    movementType = json::GetString(props, "movementType", "Clamped") == "Unrestricted" ? Movement::Unrestricted
                                                                                        : Movement::Clamped;
    inertia = json::GetBool(props, "inertia", inertia);
    decelerationRate = json::GetFloat(props, "decelerationRate", decelerationRate);
    scrollSensitivity = json::GetFloat(props, "scrollSensitivity", scrollSensitivity);
    // `out` must be a member, not a local: the callback holds a reference to it and stays valid
    // even if it runs after Load has returned.
    const auto rect = [&](const char* key, ComponentRef<RectTransform>& out) {
        if (props.contains(key))
            ctx.ResolveObject(json::GetString(props, key), [&out](SceneObject* o) { out = RectTransform::Of(o); });
    };
    rect("content", m_content);
    rect("viewport", m_viewport);
    // Bars go through their setters, not the helper above, because they also need the listener and
    // a first sync.
    if (props.contains("verticalScrollbar"))
        ctx.ResolveObject(json::GetString(props, "verticalScrollbar"),
                          [this](SceneObject* o) { SetVerticalScrollbar(o ? o->GetComponent<Scrollbar>() : nullptr); });
    if (props.contains("horizontalScrollbar"))
        ctx.ResolveObject(json::GetString(props, "horizontalScrollbar"), [this](SceneObject* o) {
            SetHorizontalScrollbar(o ? o->GetComponent<Scrollbar>() : nullptr);
        });
}

}  // namespace engine
