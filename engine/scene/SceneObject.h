// A node of the scene: name, tag, layer, active flag, a transform, children
// and components. The World owns every object; parents only list children.
// Destruction is deferred to the end of the frame, and an object marked
// persistent survives scene loads with its whole subtree.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"

namespace engine {

class SceneObject {
public:
    // A new active root object (or child of `parent`) named `name`.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // Marks the object and its subtree for removal at the end of the frame
    // (or `delaySeconds` of game time later). Null is ignored.
    static void Destroy(SceneObject* obj, float delaySeconds = 0);
    static void Destroy(Component* component);
    // First active object with this name, roots first, then depth-first.
    static SceneObject* Find(std::string_view name);

    ObjectId id() const { return m_id; }
    ObjectRef ref() const { return ObjectRef(this); }
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    bool persistent() const { return m_persistent; }
    // Keeps the object (a root; a child is moved to the root first) across
    // scene loads.
    void KeepAcrossSceneLoads();
    bool destroyPending() const { return m_destroyPending; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    SceneObject* parent() const { return m_parent; }
    const std::vector<SceneObject*>& children() const { return m_children; }
    size_t childCount() const { return m_children.size(); }
    SceneObject* child(size_t i) const { return i < m_children.size() ? m_children[i] : nullptr; }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    // Reparents; `keepWorld` keeps the world placement, else the local one.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    // Child by name, or path of names "a/b/c"; inactive children included.
    SceneObject* FindChild(std::string_view path) const;
    // Every descendant, self first, depth-first, inactive included.
    void CollectSubtree(std::vector<SceneObject*>& out);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* Attach(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    // The first live component of each of several types, in one walk of the
    // list (hot walks want three or four types of every object they pass).
    template <typename... T>
    void GetComponents(T*&... out) const {
        ((out = nullptr), ...);
        for (const auto& c : m_components)
            if (!c->m_destroyed) ((out ? void() : void(out = ComponentCast<T>(c.get()))), ...);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* child : m_children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        for (const auto& c : m_components)
            if (!c->m_destroyed)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (SceneObject* child : m_children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    bool HasComponent(const Component* c) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // The file data this object was built from (for copies); empty otherwise.
    struct BuildSource {
        std::shared_ptr<nlohmann::json> document;
        const nlohmann::json* node = nullptr;
        std::string name;
    };
    const BuildSource& buildSource() const { return m_buildSource; }
    void SetBuildSource(BuildSource source) { m_buildSource = std::move(source); }

    // Interface objects ask to hear about changes the layout reads (their
    // position, their place in the tree, which of their components are live),
    // so a layout pass can skip trees where nothing changed.
    using LayoutListener = void (*)(SceneObject&);
    static void SetLayoutListener(LayoutListener listener) { s_layoutListener = listener; }
    void WatchLayout() { m_layoutWatched = true; }
    bool layoutWatched() const { return m_layoutWatched; }
    void LayoutChanged() {
        if (m_layoutWatched && s_layoutListener) s_layoutListener(*this);
    }

    ~SceneObject();

private:
    friend class World;
    friend class Component;
    explicit SceneObject(ObjectId id, std::string name);
    void PropagateActive(bool parentActive);
    void DeliverLive(bool live);

    ObjectId m_id;
    std::string m_name;
    std::string m_tag;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_persistent = false;
    bool m_destroyPending = false;
    bool m_building = false;  // being built from a template: hooks wait
    bool m_layoutWatched = false;
    static inline LayoutListener s_layoutListener = nullptr;
    Transform m_transform;
    SceneObject* m_parent = nullptr;
    std::vector<SceneObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    BuildSource m_buildSource;
};

// ---- handle templates ----
template <typename T>
ComponentRef<T>::ComponentRef(T* c)
    : m_object(c ? c->gameObject() : nullptr), m_serial(c ? c->serial() : 0), m_ptr(c) {}

template <typename T>
T* ComponentRef<T>::Get() const {
    if (!m_ptr) return nullptr;
    SceneObject* obj = m_object.Get();
    if (!obj || !obj->HasComponent(m_ptr) || m_ptr->serial() != m_serial) return nullptr;
    return m_ptr;
}

}  // namespace engine
