// A value between a minimum and a maximum, set by pressing or dragging along
// the track, shown by a fill rectangle and a handle. Owns the value and its
// listeners; moves only its own fill and handle.
#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;
    SlideDirection direction = SlideDirection::LeftToRight;
    bool wholeNumbers = false;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    void SetRange(float min, float max);
    float value() const { return m_value; }
    // Clamped (and rounded with wholeNumbers); listeners hear real changes.
    void SetValue(float v, bool notify = true);
    float normalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    void SetFillRect(RectTransform* rt);
    void SetHandleRect(RectTransform* rt);

    uint32_t HandledPointerEvents() const override {
        return Selectable::HandledPointerEvents() | kInitializePotentialDrag | kBeginDrag | kDrag;
    }
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

private:
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();
    float m_min = 0, m_max = 1, m_value = 0;
    ComponentRef<RectTransform> m_fill, m_handle;
};

}  // namespace engine
