/*
 * Keeps the pressed, hovered and interactable flags and turns them into one tint on the target
 * graphic. The setters and pointer handlers change their state and then call ApplyState, which
 * works the colour out afresh from all three flags. Load only stores values, so its colours show
 * at the next ApplyState, for example from OnEnable.
 */
#include "engine/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    m_interactable = on;
    // Ends any press in progress, so a widget switched on again does not come back pressed; hover
    // is kept.
    if (!on) m_pressed = false;
    ApplyState();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = m_target.Get()) return g;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic goes back to white because ApplyState will no longer reach it.
    if (Graphic* old = targetGraphic(); old && old != g) old->tint = Vec4(1);
    m_target = g;
    ApplyState();
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic();
    if (!g || transition == Transition::None) return;
    // The order of the tests is the priority: disabled beats pressed, and pressed beats hovered.
    if (!m_interactable) {
        g->tint = disabledColor;
    } else if (m_pressed) {
        g->tint = pressedColor;
    } else if (m_hovered) {
        g->tint = highlightedColor;
    } else {
        g->tint = normalColor;
    }
}

uint32_t Selectable::HandledPointerEvents() const { return kPointerEnter | kPointerExit | kPointerDown | kPointerUp; }

void Selectable::OnPointerEnter(PointerEventData&) {
    m_hovered = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_hovered = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!m_interactable) return;
    m_pressed = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyState();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
    // Clears both, so a pointer that leaves or lets go meanwhile cannot leave a stale tint.
    m_pressed = m_hovered = false;
    ApplyState();
}

void Selectable::Load(const nlohmann::json& props, LoadContext& ctx) {
    m_interactable = json::GetBool(props, "interactable", m_interactable);
    if (json::GetString(props, "transition", "ColorTint") == "None") transition = Transition::None;
    normalColor = json::GetColor(props, "normalColor", normalColor);
    highlightedColor = json::GetColor(props, "highlightedColor", highlightedColor);
    pressedColor = json::GetColor(props, "pressedColor", pressedColor);
    disabledColor = json::GetColor(props, "disabledColor", disabledColor);
    if (props.contains("targetGraphic")) {
        ctx.ResolveObject(json::GetString(props, "targetGraphic"), [this](SceneObject* o) {
            if (o) m_target = o->GetComponent<Graphic>();
        });
    }
}

}  // namespace engine
