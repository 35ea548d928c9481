// Base of the widgets a player presses: the interactable flag and the colour
// tint of a target graphic for normal, highlighted, pressed and disabled.
// Owns the visual state only; what a press does is the subclass's.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    enum class Transition { None, ColorTint };
    Transition transition = Transition::ColorTint;
    Vec4 normalColor{1, 1, 1, 1};
    Vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Vec4 pressedColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 1};
    Vec4 disabledColor{200 / 255.f, 200 / 255.f, 200 / 255.f, 0.5f};

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // The graphic tinted; the first graphic on this object unless set.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    bool isPressed() const { return m_pressed; }

    uint32_t HandledPointerEvents() const override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;

    void Load(const nlohmann::json& props, LoadContext& ctx) override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void ApplyState();

private:
    ComponentRef<Graphic> m_target;
    bool m_interactable = true;
    bool m_pressed = false;
    bool m_hovered = false;
};

}  // namespace engine
