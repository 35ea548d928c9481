// Turns the shop's models by dragging across the model viewer: the hero's
// model while it is shown, else the weapon's. A drag sideways turns the
// model about the world's up axis, faster the longer the frame.
// Template: {"type": "OnDragControl", "m_PlayerModel": "path", "m_WeaponModel": "path"}.
// Owns nothing: the models belong to the shop's views.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/PointerEvents.h"

class OnDragControl : public engine::Component, public engine::PointerHandler {
public:
    engine::ObjectRef m_PlayerModel, m_WeaponModel;
    float axisX = 0, axisY = 0;
    float scaleMin = 5, scaleMax = 15;  // kept from the template; no zoom
    engine::Vec3 startPos{0}, nowPos{0}, latePos{0};

    uint32_t HandledPointerEvents() const override {
        return engine::kBeginDrag | engine::kDrag | engine::kEndDrag;
    }
    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};
