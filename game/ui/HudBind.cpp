/*
 * Indexes an interface tree by object name and hands its canvas the main camera. HudBase::Init
 * calls Bind and then Search and keeps the returned map, while the static nodedic holds a copy of
 * the latest Search result. The static Find therefore answers for the tree searched last, not for
 * a particular panel.
 */
#include "game/ui/HudBind.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

std::vector<std::string> HudBind::filter_type_list;
std::unordered_map<std::string, engine::ObjectRef> HudBind::nodedic;

static void Walk(engine::SceneObject* obj, std::unordered_map<std::string, engine::ObjectRef>& out) {
    if (!obj) return;
    std::vector<engine::SceneObject*> all;
    obj->CollectSubtree(all);
    // Assignment overwrites, so of two objects with one name the later in the collected order
    // stays.
    for (engine::SceneObject* o : all) out[o->name()] = o->ref();
}

std::unordered_map<std::string, engine::ObjectRef> HudBind::Search(engine::SceneObject* obj) {
    std::unordered_map<std::string, engine::ObjectRef> dic;
    Walk(obj, dic);
    nodedic = dic;
    return dic;
}

// Unlike Search, leaves the shared static index untouched.
HudDictionary HudBind::SearchDic(engine::SceneObject* obj) {
    HudDictionary d;
    Walk(obj, d.nodedic);
    return d;
}

engine::SceneObject* HudBind::Find(const std::string& name) {
    auto it = nodedic.find(name);
    return it == nodedic.end() ? nullptr : it->second.Get();
}

void HudBind::Remove(const std::string& key) { nodedic.erase(key); }

void HudBind::Bind(engine::SceneObject* obj) { BindCamera(obj); }

void HudBind::BindCamera(engine::SceneObject* obj) {
    engine::Canvas* c = obj ? obj->GetComponent<engine::Canvas>() : nullptr;
    if (!c) return;
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera an empty reference is stored, replacing whatever camera the canvas
    // had.
    c->worldCamera = engine::ObjectRef(cam ? cam->gameObject() : nullptr);
}

bool HudBind::Filter(const std::string& name) {
    // Empty words are skipped because an empty string is found in every name and would match them
    // all.
    for (const auto& w : filter_type_list)
        if (!w.empty() && name.find(w) != std::string::npos) return true;
    return false;
}
