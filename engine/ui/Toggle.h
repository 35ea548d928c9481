// An on/off switch: a click flips it, its check graphic shows while on, and
// onValueChanged reports each change. Owns the state and its listeners.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    // Changes the state; listeners hear it only when it changed and `notify`.
    void SetIsOn(bool on, bool notify = true);
    Graphic* graphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* g);

    uint32_t HandledPointerEvents() const override { return Selectable::HandledPointerEvents() | kPointerClick; }
    void OnPointerClick(PointerEventData&) override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;

private:
    void ShowGraphic();
    ComponentRef<Graphic> m_graphic;
    bool m_isOn = false;
};

}  // namespace engine
