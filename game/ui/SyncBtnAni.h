// Greys an image while a pointer holds it down, white again on release.
// Template: {"type": "SyncBtnAni", "m_ImgTarget": "path"} (default: the
// image on the same object). Owns nothing but the handle.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

class SyncBtnAni : public engine::Component, public engine::PointerHandler {
public:
    engine::ComponentRef<engine::Image> m_ImgTarget;

    uint32_t HandledPointerEvents() const override { return engine::kPointerDown | engine::kPointerUp; }
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;
};
