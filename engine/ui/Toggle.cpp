/*
 * Keeps an on/off flag, flips it on a click and enables its graphic to match. Listeners are called
 * last, once flag and graphic agree.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
    const bool changed = on != m_isOn;
    m_isOn = on;
    // Runs even without a change, which brings a graphic altered elsewhere back in line.
    ShowGraphic();
    if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::SetGraphic(Graphic* g) {
    m_graphic = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (interactable() && isActiveAndEnabled()) SetIsOn(!m_isOn);
}

void Toggle::Load(const nlohmann::json& props, LoadContext& ctx) {
    Selectable::Load(props, ctx);
    // Set directly, so loading notifies nobody; SetGraphic shows the state once the graphic
    // resolves.
    m_isOn = json::GetBool(props, "isOn", m_isOn);
    if (props.contains("graphic")) {
        ctx.ResolveObject(json::GetString(props, "graphic"), [this](SceneObject* o) {
            if (o) SetGraphic(o->GetComponent<Graphic>());
        });
    }
}

}  // namespace engine
