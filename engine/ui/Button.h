// A pressable button: fires onClick when a press and release land on it
// while it is interactable. Owns its click listeners.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerClick; }
    void OnPointerClick(PointerEventData&) override;
    // Scripts and tests press it without a pointer; obeys interactable.
    void Press();
};

}  // namespace engine
