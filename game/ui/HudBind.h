// Element lookup for panels: the name table of a panel's tree, and pointing
// a panel's canvas at the main camera. Holds only the table of the panel
// searched last; never creates or destroys scene objects.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"

struct HudDictionary {
    std::vector<engine::ObjectRef> h_gameObjects;
    std::vector<engine::ObjectRef> v_gameObjects;
    std::unordered_map<std::string, engine::ObjectRef> nodedic;
};

struct HudBind {
    static std::vector<std::string> filter_type_list;
    static std::unordered_map<std::string, engine::ObjectRef> nodedic;

    // Every descendant (inactive ones too, the root first, depth first) by
    // name; a later namesake replaces an earlier one. Kept in nodedic.
    static std::unordered_map<std::string, engine::ObjectRef> Search(engine::SceneObject* obj);
    static HudDictionary SearchDic(engine::SceneObject* obj);
    static engine::SceneObject* Find(const std::string& name);
    template <typename T>
    static T* Find(const std::string& name) {
        engine::SceneObject* o = Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    static void Remove(const std::string& key);
    static void Bind(engine::SceneObject* obj);
    static void BindCamera(engine::SceneObject* obj);
    static bool Filter(const std::string& name);
};
