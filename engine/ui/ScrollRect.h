// A scrolling list: a content rectangle dragged (or wheel-scrolled) inside a
// viewport, kept within bounds, gliding on after release, with optional
// scroll bars. Owns scroll state and listeners; moves only its content and
// its scroll bars' handles.
#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, BottomToTop };
    UiEvent<float> onValueChanged;
    Direction direction = Direction::BottomToTop;

    float value() const { return m_value; }
    void SetValue(float v, bool notify = true);
    float size() const { return m_size; }
    void SetSize(float s);
    void SetHandleRect(RectTransform* rt);

    uint32_t HandledPointerEvents() const override {
        return Selectable::HandledPointerEvents() | kInitializePotentialDrag | kBeginDrag | kDrag;
    }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

private:
    void SetFromPointer(Vec2 screen);
    void UpdateHandle();
    float m_value = 0, m_size = 0.2f;
    ComponentRef<RectTransform> m_handle;
};

class ScrollRect : public Component, public PointerHandler {
public:
    enum class Movement { Clamped, Unrestricted };
    bool horizontal = false;
    bool vertical = true;
    Movement movementType = Movement::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float scrollSensitivity = 40;     // units per wheel step
    UiEvent<Vec2> onValueChanged;

    RectTransform* content() const { return m_content.Get(); }
    void SetContent(RectTransform* rt) { m_content = rt; }
    // The clipping rectangle; this object's own when not set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* rt) { m_viewport = rt; }
    void SetVerticalScrollbar(Scrollbar* s);
    void SetHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return m_vbar.Get(); }

    // 0 = left/bottom, 1 = right/top, as scroll bars read it.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    void SetVerticalNormalizedPosition(float y);
    void SetHorizontalNormalizedPosition(float x);
    void StopMovement() { m_velocity = Vec2(0); }
    Vec2 velocity() const { return m_velocity; }

    // Moves the content by `delta` local units, within bounds when clamped.
    void ScrollBy(Vec2 delta);

    uint32_t HandledPointerEvents() const override {
        return kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag | kScroll;
    }
    void OnInitializePotentialDrag(PointerEventData&) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override;
    void OnScroll(PointerEventData& e) override;
    void OnUpdate() override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

private:
    // Content and view bounds in the viewport's local space.
    bool Bounds(UiRect& content, UiRect& view) const;
    Vec2 ClampOffset(Vec2 delta) const;
    void MoveContent(Vec2 delta);
    void SyncBars();
    ComponentRef<RectTransform> m_content, m_viewport;
    ComponentRef<Scrollbar> m_vbar, m_hbar;
    Vec2 m_velocity{0, 0};
    Vec2 m_dragStartPointer{0, 0};
    Vec2 m_dragStartContent{0, 0};
    Vec2 m_lastNormalized{-1, -1};
    bool m_dragging = false;
    bool m_syncingBars = false;
};

}  // namespace engine
