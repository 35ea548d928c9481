/*
 * Finds the label that shows the loading tip, by template path if one is given, and passes it to
 * the language binding at start.
 */
#include "game/framework/TxtLoadTip.h"

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "game/framework/GameHooks.h"

void TxtLoadTip::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    const std::string at = engine::json::GetString(props, "txtLoadTip");
    if (!at.empty())
        ctx.ResolveObject(at, [this](engine::SceneObject* o) {
            txtLoadTip = o ? o->GetComponent<engine::Text>() : nullptr;
        });
}

void TxtLoadTip::OnStart() {
    // The handle is still empty when no path was given or no label was found there.
    if (!txtLoadTip) txtLoadTip = gameObject()->GetComponent<engine::Text>();
    if (GameHooks::BindLanguageText && txtLoadTip) GameHooks::BindLanguageText(txtLoadTip.Get(), kTipText);
}
