/*
 * Tints an image grey on press and sets it to plain white on release, not to a remembered colour,
 * so it suits images that are white at rest. The target comes from the template path or, failing
 * that, from the component's own object.
 */
#include "game/ui/SyncBtnAni.h"

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

void SyncBtnAni::OnPointerDown(engine::PointerEventData&) {
    if (engine::Image* i = m_ImgTarget.Get()) i->color = engine::Vec4(200 / 255.f, 200 / 255.f, 200 / 255.f, 1);
}

void SyncBtnAni::OnPointerUp(engine::PointerEventData&) {
    if (engine::Image* i = m_ImgTarget.Get()) i->color = engine::Vec4(1, 1, 1, 1);
}

void SyncBtnAni::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    const std::string at = engine::json::GetString(props, "m_ImgTarget");
    if (!at.empty())
        ctx.ResolveObject(at, [this](engine::SceneObject* o) {
            m_ImgTarget = o ? o->GetComponent<engine::Image>() : nullptr;
        });
}

void SyncBtnAni::OnCreate() {
    // A target that is already set is kept.
    if (!m_ImgTarget) m_ImgTarget = gameObject()->GetComponent<engine::Image>();
}
