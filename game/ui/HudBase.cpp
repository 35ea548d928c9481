/*
 * Runs the life cycle of a panel: Init builds the tree, indexes it by name and calls the subclass
 * hooks, Show and Close switch the canvas, and OnDestroy tears the tree down. The root reference
 * decides whether the panel counts as built, so the same object can go through Init again once its
 * root is gone.
 */
#include "game/ui/HudBase.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "game/framework/GameEnter.h"
#include "game/framework/Msger.h"
#include "game/ui/HudBind.h"

HudBase::~HudBase() {
    // A panel dropped without OnDestroy must not leave handlers behind.
    if (m_listening) {
        Msger::RemoveListener(HudMsg::HudRefresh, this, &HudBase::OnRefresh);
        Msger::RemoveListener(HudMsg::HudRote, this, &HudBase::HudRote);
    }
}

void HudBase::Init() {
    engine::Log::Info("Create panel: " + name);
    const std::string path = "prefab/" + name;
    engine::Template* tpl = engine::Templates::Load(path);
    engine::SceneObject* obj = tpl ? engine::Templates::Instantiate(*tpl, GameEnter::gamebase) : nullptr;
    if (!obj) {
        engine::Log::Error("panel " + name + " has no template at " + path);
        // The root stays unset, so NotInit remains true and a later Show only raises the flag.
        return;
    }
    obj->SetName(name);
    root = obj->ref();
    canvas = obj->GetComponent<engine::Canvas>();
    canvasScaler = obj->GetComponent<engine::CanvasScaler>();
    // A root destroyed from outside gets rebuilt; never subscribe twice.
    if (!m_listening) {
        Msger::AddListener(HudMsg::HudRefresh, this, &HudBase::OnRefresh);
        Msger::AddListener(HudMsg::HudRote, this, &HudBase::HudRote);
        m_listening = true;
    }
    HudBind::Bind(obj);
    // Must precede BindElement, whose Find calls search this index; InitListener follows because
    // it uses the references bound there.
    nodedic = HudBind::Search(obj);
    BindElement();
    InitListener();
    HudRote();
    engine::Log::Info("Created panel" + name);
}

void HudBase::RemoveListener() {
    Msger::RemoveListener(HudMsg::HudRefresh, this, &HudBase::OnRefresh);
    Msger::RemoveListener(HudMsg::HudRote, this, &HudBase::HudRote);
    m_listening = false;
}

void HudBase::Show() {
    if (!NotInit()) {
        // The canvas stays off while OnShow fills the panel, and is switched on once the content
        // is ready.
        CloseFX();
        OnShow();
        ShowFX();
    }
    isShow = true;
}

void HudBase::Close() {
    if (!NotInit()) CloseFX();
    isShow = false;
}

void HudBase::OnDestroy() {
    // Unsubscribes before the tree goes, so no refresh message reaches a panel without elements.
    RemoveListener();
    engine::SceneObject::Destroy(root.Get());
    root = engine::ObjectRef();
    canvas = {};
    canvasScaler = {};
    nodedic.clear();
}

engine::SceneObject* HudBase::Find(const std::string& element) {
    auto it = nodedic.find(element);
    // An element that was indexed but has since been destroyed also resolves to null and is
    // reported as not found.
    engine::SceneObject* o = it == nodedic.end() ? nullptr : it->second.Get();
    if (!o) {
        engine::SceneObject* r = root.Get();
        engine::Log::Warning("hud base find element not find: " + (r ? r->name() : name) + " / " + element);
    }
    return o;
}

void HudBase::ShowFX() {
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
}

void HudBase::CloseFX() {
    if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
}
