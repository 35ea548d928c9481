// What the event system tells widgets about a pointer (a touch or the mouse)
// and the mix-in a component implements to hear it. A handler names the
// events it wants; the event system picks, for each event, the nearest
// object up from the hit that wants it. No state lives here.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

enum PointerEventBits : uint32_t {
    kPointerEnter = 1u << 0,
    kPointerExit = 1u << 1,
    kPointerDown = 1u << 2,
    kPointerUp = 1u << 3,
    kPointerClick = 1u << 4,
    kInitializePotentialDrag = 1u << 5,
    kBeginDrag = 1u << 6,
    kDrag = 1u << 7,
    kEndDrag = 1u << 8,
    kDrop = 1u << 9,
    kScroll = 1u << 10,
    kSelect = 1u << 11,
    kDeselect = 1u << 12,
    kUpdateSelected = 1u << 13,
};

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};       // screen pixels, origin bottom-left
    Vec2 delta{0, 0};          // since the last event of this pointer
    Vec2 pressPosition{0, 0};
    Vec2 scrollDelta{0, 0};
    ObjectRef pointerEnter;    // object under the pointer
    ObjectRef pointerPress;    // object that took the press
    ObjectRef pointerDrag;     // object being dragged
    ObjectRef rawPointerPress; // object hit when the press began
    bool dragging = false;
    bool eligibleForClick = false;
    float clickTime = 0;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual uint32_t HandledPointerEvents() const = 0;
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnDrop(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
    virtual void OnSelect(PointerEventData&) {}
    virtual void OnDeselect(PointerEventData&) {}
    virtual void OnUpdateSelected(PointerEventData&) {}
};

}  // namespace engine
