/*
 * Starts the service templates and runs the panel that offers to quit. Load reads the settings and
 * the panel reference, OnCreate publishes Instance, wires the quit button and hides the panel, and
 * ShowClosePanel brings it back. Init is a separate call that does its work at most once.
 */
#include "game/services/AACore.h"

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "game/services/GConfig.h"

AACore* AACore::Instance = nullptr;

void AACore::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    m_Certified = engine::json::GetBool(props, "m_Certified", m_Certified);
    m_HasAA = engine::json::GetBool(props, "m_HasAA", m_HasAA);
    const std::string panel = engine::json::GetString(props, "m_ClosePanel");
    if (!panel.empty())
        ctx.ResolveObject(panel, [this](engine::SceneObject* o) {
            if (o) m_ClosePanel = o->ref();
        });
}

void AACore::OnCreate() {
    Instance = this;
    // Instance has to stay valid after the scene that created it is gone.
    gameObject()->KeepAcrossSceneLoads();
    if (engine::SceneObject* p = m_ClosePanel.Get()) {
        if (engine::SceneObject* b = p->FindChild("bg/Button")) {
            m_CloseBtn = b->ref();
            if (auto* btn = b->GetComponent<engine::Button>()) btn->onClick.AddListener([] { engine::Engine::Quit(0); });
        }
        p->SetActive(false);
    }
}

void AACore::OnDestroy() {
    // Another object may have taken over Instance since, and its pointer must survive.
    if (Instance == this) Instance = nullptr;
}

void AACore::Init() {
    if (!m_HasAA || m_Inited) return;
    // Set before the loop, so a missing template is logged once and not tried again.
    m_Inited = true;
    for (const char* path : {GConfig::path_yestra_sdk, GConfig::path_brisko_sdk})
        if (!engine::Templates::Instantiate(path, gameObject()))
            engine::Log::Error(std::string("the service template ") + path + " is missing");
}

void AACore::ShowClosePanel() {
    if (engine::SceneObject* p = m_ClosePanel.Get()) p->SetActive(true);
}
