/*
 * Keeps the scene tree and decides when components go live. A component goes live when it is
 * enabled on an object active in the hierarchy: OnCreate runs the first time, then the component
 * is enlisted with World and gets OnEnable; leaving that state delists it and calls OnDisable.
 * While an object is being built, these hooks are held back and just the flags change. Object
 * references are ids looked up in World. Reparenting updates the child lists, tells World and can
 * recompute the local placement.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/World.h"

namespace engine {

// ---- Component ------------------------------------------------------------

Transform& Component::transform() const { return m_owner->transform(); }

int32_t Component::ClassNumber(const Component& c) {
    // Keyed by the class's type_info; numbers are handed out as classes
    // appear. try_emplace looks first: emplace would build (and free) a node
    // on every call, for each new component's first lookup.
    static std::unordered_map<std::type_index, int32_t> numbers;
    // The size is read before the insertion, so the first class gets 0 and the next 1; a known
    // class keeps its number.
    return numbers.try_emplace(std::type_index(typeid(c)), int32_t(numbers.size())).first->second;
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_owner && m_owner->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    if (m_owner) m_owner->LayoutChanged();
    // On an inactive object the flag is all that changes; DeliverLive reads it on activation.
    if (!m_owner || m_owner->m_building || !m_owner->activeInHierarchy() || m_destroyed) return;
    if (on) {
        if (!m_created) {
            m_created = true;
            OnCreate();
        }
        // Checked again because OnCreate may itself have called SetEnabled, turning the component
        // off or already making it live.
        if (m_enabled && !m_live) {
            m_live = true;
            World::Get().Enlist(this);
            OnEnable();
            World::Get().QueueStart(this);
        }
    } else if (m_live) {
        m_live = false;
        World::Get().Delist(this);
        OnDisable();
    }
}

// ---- ObjectRef --------------------------------------------------------------

ObjectRef::ObjectRef(const SceneObject* obj) : m_id(obj ? obj->id() : 0) {}

SceneObject* ObjectRef::Get() const { return m_id ? World::Get().FindById(m_id) : nullptr; }

// ---- SceneObject ------------------------------------------------------------

SceneObject::SceneObject(ObjectId id, std::string name)
    : m_id(id), m_name(std::move(name)), m_transform(*this) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

void SceneObject::Destroy(SceneObject* obj, float delaySeconds) {
    if (obj) World::Get().Destroy(obj, delaySeconds);
}

void SceneObject::Destroy(Component* component) {
    if (component) World::Get().Destroy(component);
}

static SceneObject* FindActiveByName(SceneObject* obj, std::string_view name) {
    // An inactive object ends the search of its subtree, while one awaiting destruction is just no
    // match and its children are still searched.
    if (!obj->activeInHierarchy()) return nullptr;
    if (obj->name() == name && !obj->destroyPending()) return obj;
    for (SceneObject* child : obj->children())
        if (SceneObject* found = FindActiveByName(child, name)) return found;
    return nullptr;
}

SceneObject* SceneObject::Find(std::string_view name) {
    for (SceneObject* root : World::Get().roots())
        if (SceneObject* found = FindActiveByName(root, name)) return found;
    return nullptr;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_owner = this;
    c->m_serial = World::Get().NextSerial();
    m_components.push_back(std::move(component));
    World::Get().OnComponentAttached(c);
    LayoutChanged();
    if (!m_building && m_activeInHierarchy) {
        c->m_created = true;
        c->OnCreate();
        // OnCreate may have disabled or destroyed the component, deactivated the object or made
        // the component live, so all of this is tested afresh.
        if (c->m_enabled && !c->m_destroyed && m_activeInHierarchy && !c->m_live) {
            c->m_live = true;
            World::Get().Enlist(c);
            c->OnEnable();
            World::Get().QueueStart(c);
        }
    }
    return c;
}

// Compares addresses and reads c only after a match, so c may point to a component that is gone.
// ComponentRef::Get relies on this, then compares serials in case a newer component has the same
// address.
bool SceneObject::HasComponent(const Component* c) const {
    for (const auto& own : m_components)
        if (own.get() == c) return !c->m_destroyed;
    return false;
}

void SceneObject::DeliverLive(bool live) {
    // By index: a hook may add components to this object.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyed) continue;
        if (live) {
            if (!c->m_created) {
                c->m_created = true;
                c->OnCreate();
            }
            // The object's flag is read again since a hook may have deactivated it during the
            // loop. The m_live test keeps components that Attach already enabled from getting
            // OnEnable twice.
            if (c->m_enabled && !c->m_live && m_activeInHierarchy) {
                c->m_live = true;
                World::Get().Enlist(c);
                c->OnEnable();
                World::Get().QueueStart(c);
            }
        } else if (c->m_live) {
            c->m_live = false;
            World::Get().Delist(c);
            c->OnDisable();
        }
    }
    LayoutChanged();
}

void SceneObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && m_activeSelf;
    // Children depend on this value, so if it is unchanged the walk can end. Activating a child
    // under an inactive parent gives false && true, still false, and no hook runs.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    if (!m_building) DeliverLive(now);
    for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->PropagateActive(m_activeInHierarchy);
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    PropagateActive(m_parent ? m_parent->m_activeInHierarchy : true);
}

void SceneObject::KeepAcrossSceneLoads() {
    if (m_parent) SetParent(nullptr, true);
    m_persistent = true;
}

int SceneObject::siblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : World::Get().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& list = m_parent->m_children;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the erase, so the index counts the list without this object: in A B C D,
    // moving A to 9 clamps to 3 and gives B C D A.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    LayoutChanged();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == m_parent || parent == this) return;
    for (SceneObject* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    // The world placement has to be read while the old parent is still linked.
    const Vec3 worldPos = m_transform.position();
    const Quat worldRot = m_transform.rotation();
    const Vec3 worldScale = m_transform.lossyScale();
    SceneObject* old = m_parent;
    LayoutChanged();
    if (old) old->LayoutChanged();
    if (old) {
        auto& list = old->m_children;
        list.erase(std::find(list.begin(), list.end(), this));
    }
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    World::Get().OnParentChanged(this, old);
    LayoutChanged();
    if (parent) parent->LayoutChanged();
    m_transform.MarkDirty();
    if (keepWorld) {
        m_transform.SetPosition(worldPos);
        m_transform.SetRotation(worldRot);
        // An axis where the parent's scale is near zero can't be divided by and uses 1 instead:
        // world scale (2, 2, 2) under a parent of (4, 4, 0) gives local (0.5, 0.5, 2).
        Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3(1);
        for (int i = 0; i < 3; ++i)
            if (std::abs(parentScale[i]) < 1e-6f) parentScale[i] = 1;
        m_transform.SetLocalScale(worldScale / parentScale);
    }
    if (m_parent && m_parent->m_persistent) m_persistent = false;
}

// Follows the first child with each name and doesn't go back to try a later sibling of the same
// name. For "a/b" it takes a, cuts two characters and looks for b among a's children. An empty
// path gives null, and "a/" finds a.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* child : cur->m_children)
            if (child->m_name == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<SceneObject*>(cur);
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
    out.push_back(this);
    for (SceneObject* child : m_children) child->CollectSubtree(out);
}

}  // namespace engine
