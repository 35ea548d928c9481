/*
 * Creates scene objects, calls their components' lifecycle hooks and frees them. A new component
 * waits in m_pendingCalls until no pass is running, then joins m_calls; Enlist adds live ones to
 * the update lists, and RunStarts must have marked them started before RunStage calls their step.
 * Delist and RemoveEntry only null an entry, and Compact erases nulls once m_passDepth is back to
 * zero, so the indices that passes walk by stay valid. Destroy marks and queues and RunEndOfFrame
 * frees, while DestroyNonPersistent and Reset free at once through DestroyNow.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Time.h"

namespace engine {

World& World::Get() {
    static World world;
    return world;
}

// m_objects takes ownership; m_byId and the parent or root list hold plain pointers, which
// DestroyNow has to remove before the object is freed. The building flag is inherited, so an
// object added under a tree still being built is held back with it.
SceneObject* World::CreateObject(std::string name, SceneObject* parent, bool building) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(++m_nextId, std::move(name)));
    SceneObject* raw = obj.get();
    m_objects.emplace(raw->m_id, std::move(obj));
    m_byId.Insert(raw->m_id, raw);
    if (parent) {
        raw->m_parent = parent;
        parent->m_children.push_back(raw);
        raw->m_activeInHierarchy = parent->m_activeInHierarchy;
        raw->m_building = parent->m_building || building;
    } else {
        raw->m_building = building;
        m_roots.push_back(raw);
    }
    return raw;
}

SceneObject* World::FindById(ObjectId id) const { return m_byId.Find(id); }

// The order is read once and kept, because Forget searches by (m_order, m_serial): changing
// m_order while the component is listed would make its entries unfindable.
void World::OnComponentAttached(Component* c) {
    c->m_order = c->UpdateOrder();
    m_pendingCalls.push_back({c->m_order, c->m_serial, c});
}

void World::QueueStart(Component* c) {
    if (c->m_started || c->m_startQueued) return;
    c->m_startQueued = true;
    m_startQueue.push_back(c);
}

// Expects obj->m_parent to hold the new parent already. With a null oldParent, obj must be in
// m_roots, as the result of find goes straight to erase.
void World::OnParentChanged(SceneObject* obj, SceneObject* oldParent) {
    if (!oldParent) m_roots.erase(std::find(m_roots.begin(), m_roots.end(), obj));
    if (!obj->m_parent) m_roots.push_back(obj);
    obj->PropagateActive(obj->m_parent ? obj->m_parent->m_activeInHierarchy : true);
}

void World::BeginBuild(SceneObject* root) {
    std::vector<SceneObject*> all;
    root->CollectSubtree(all);
    for (SceneObject* o : all) o->m_building = true;
}

// Flags are cleared over the whole tree before the first hook runs. An object that an earlier hook
// destroyed or deactivated is then skipped.
void World::EndBuild(SceneObject* root) {
    std::vector<SceneObject*> all;
    root->CollectSubtree(all);
    for (SceneObject* o : all) o->m_building = false;
    // Whole tree exists now: deliver creation in depth-first order.
    for (SceneObject* o : all)
        if (o->m_activeInHierarchy && !o->m_destroyPending) o->DeliverLive(true);
}

// ---- passes -------------------------------------------------------------------

void World::InsertPending() {
    // Waits while a pass runs, since inserting into m_calls would shift the entries
    // BroadcastAppPause is walking by index.
    if (m_pendingCalls.empty() || m_passDepth > 0) return;
    auto before = [](const Entry& a, const Entry& b) {
        return a.order < b.order || (a.order == b.order && a.serial < b.serial);
    };
    for (const Entry& e : m_pendingCalls) {
        if (!e.component) continue;
        m_calls.insert(std::upper_bound(m_calls.begin(), m_calls.end(), e, before), e);
    }
    m_pendingCalls.clear();
}

namespace {
bool Before(const World::Entry& a, const World::Entry& b) {
    return a.order < b.order || (a.order == b.order && a.serial < b.serial);
}
}  // namespace

void World::Enlist(Component* c) {
    const Entry e{c->m_order, c->m_serial, c};
    for (std::vector<Entry>* list : {&m_updates, &m_fixedUpdates}) {
        if (list == &m_updates ? c->m_noUpdate : c->m_noFixedUpdate) continue;
        auto it = std::upper_bound(list->begin(), list->end(), e, Before);
        // With m_walkIndex at 4, an insert at 2 moves the running component to 5. The index has to
        // follow, or that component would be called twice.
        const size_t at = size_t(it - list->begin());
        list->insert(it, e);
        // A pass walking this list keeps its place; one that joins ahead of
        // it is still called this pass, as if it had been there all along.
        if (list == m_walking && at <= m_walkIndex) ++m_walkIndex;
    }
}

void World::Delist(Component* c) {
    for (std::vector<Entry>* list : {&m_updates, &m_fixedUpdates}) Forget(*list, c);
}

bool World::Forget(std::vector<Entry>& list, const Component* c) {
    // Sorted by (order, serial); an emptied entry of an earlier stay may
    // sit just before this one.
    auto it = std::lower_bound(list.begin(), list.end(), c, [](const Entry& e, const Component* k) {
        return e.order < k->m_order || (e.order == k->m_order && e.serial < k->m_serial);
    });
    // Passes over nulled entries with the same serial until the filled one turns up. That one is
    // emptied, not erased, so a running pass keeps its place.
    for (; it != list.end() && it->serial == c->m_serial; ++it)
        if (it->component == c) {
            it->component = nullptr;
            m_needsCompact = true;
            return true;
        }
    return false;
}

void World::RunStarts() {
    // Index loop: an OnStart may create components that start in this pass.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i];
        if (!c) continue;
        // Cleared before the active check: a component that is inactive now leaves the queue and
        // needs a new QueueStart to start later.
        c->m_startQueued = false;
        if (c->m_started || !c->isActiveAndEnabled()) continue;
        c->m_started = true;
        c->OnStart();
    }
    m_startQueue.clear();
}

template <typename Step>
void World::RunStage(std::vector<Entry>& list, bool Component::*lacksStep, Step step) {
    InsertPending();
    ++m_passDepth;
    std::vector<Entry>* outer = m_walking;
    const size_t outerIndex = m_walkIndex;
    m_walking = &list;
    // By index, re-read each time: steps may enlist components (see Enlist).
    for (m_walkIndex = 0; m_walkIndex < list.size(); ++m_walkIndex) {
        Component* c = list[m_walkIndex].component;
        if (!c || !c->m_started || !c->isActiveAndEnabled()) continue;
        // The step may set the lacksStep flag on c; its entry is then emptied and later passes no
        // longer visit it. Enlist moves m_walkIndex along with c's entry, so the index still names
        // it after the call.
        step(c);
        // Unless the step destroyed it, which already emptied the entry.
        if (c->*lacksStep && list[m_walkIndex].component == c) {
            list[m_walkIndex].component = nullptr;
            m_needsCompact = true;
        }
    }
    m_walking = outer;
    m_walkIndex = outerIndex;
    --m_passDepth;
    Compact();
}

void World::RunFixedUpdate() {
    RunStage(m_fixedUpdates, &Component::m_noFixedUpdate, [](Component* c) { c->OnFixedUpdate(); });
}

void World::RunUpdate() {
    RunStage(m_updates, &Component::m_noUpdate, [](Component* c) { c->OnUpdate(); });
}

void World::Compact() {
    // Only the outermost pass compacts, as erasing in a nested one would shift the outer walk.
    // remove_if keeps the sort order that the binary searches rely on.
    if (!m_needsCompact || m_passDepth > 0) return;
    for (std::vector<Entry>* list : {&m_calls, &m_updates, &m_fixedUpdates})
        list->erase(std::remove_if(list->begin(), list->end(), [](const Entry& e) { return e.component == nullptr; }),
                    list->end());
    m_needsCompact = false;
}

// Three stages in a fixed order: expired delays join m_destroyQueue, then single components go,
// then whole objects. A delay that has run out is therefore carried out within this same call.
void World::RunEndOfFrame() {
    if (!m_delayed.empty()) {
        for (size_t i = 0; i < m_delayed.size();) {
            if (m_delayed[i].atTime <= Time::time) {
                if (SceneObject* o = m_delayed[i].target.Get()) Destroy(o, 0);
                // The last entry fills the gap and i stays put, so the moved entry is checked
                // next.
                m_delayed[i] = m_delayed.back();
                m_delayed.pop_back();
            } else {
                ++i;
            }
        }
    }
    for (size_t i = 0; i < m_componentDestroyQueue.size(); ++i) {
        Component* c = m_componentDestroyQueue[i];
        if (!c) continue;  // its object went first
        SceneObject* owner = c->m_owner;
        if (c->m_live) {
            c->m_live = false;
            c->OnDisable();
        }
        if (c->m_created) c->OnDestroy();
        RemoveEntry(c);
        auto& list = owner->m_components;
        list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
    }
    m_componentDestroyQueue.clear();
    for (size_t i = 0; i < m_destroyQueue.size(); ++i) {
        // Ids, not pointers: an earlier destroy may have taken this one along.
        SceneObject* obj = m_destroyQueue[i];
        // DestroyNow nulls the queue slots of all objects it takes along, so one queued separately
        // inside this subtree is skipped later.
        if (obj) DestroyNow(obj);
    }
    m_destroyQueue.clear();
    Compact();
}

// A delay only stores a reference and marks nothing, so the object stays in normal use until
// RunEndOfFrame finds the time reached; zero or less queues it now. Marking the whole subtree
// makes a later Destroy on a child return early, since the child goes with this object.
void World::Destroy(SceneObject* obj, float delaySeconds) {
    if (!obj || obj->m_destroyPending) return;
    if (delaySeconds > 0) {
        m_delayed.push_back({obj->ref(), Time::time + delaySeconds});
        return;
    }
    std::vector<SceneObject*> all;
    obj->CollectSubtree(all);
    for (SceneObject* o : all) o->m_destroyPending = true;
    m_destroyQueue.push_back(obj);
}

void World::Destroy(Component* c) {
    if (!c || c->m_destroyed) return;
    c->m_destroyed = true;
    if (c->m_owner) c->m_owner->LayoutChanged();
    m_componentDestroyQueue.push_back(c);
}

void World::RemoveEntry(Component* c) {
    // The call list is sorted by (order, serial): find the entry directly, so
    // unloading a scene of thousands of components stays linear.
    for (std::vector<Entry>* list : {&m_calls, &m_updates, &m_fixedUpdates}) Forget(*list, c);
    for (Entry& e : m_pendingCalls)
        if (e.component == c) {
            e.component = nullptr;
            m_needsCompact = true;
        }
    for (Component*& q : m_startQueue)
        if (q == c) q = nullptr;
}

void World::DetachFromParent(SceneObject* obj) {
    if (obj->m_parent) {
        obj->m_parent->LayoutChanged();
        auto& list = obj->m_parent->m_children;
        list.erase(std::find(list.begin(), list.end(), obj));
        obj->m_parent = nullptr;
    } else {
        auto it = std::find(m_roots.begin(), m_roots.end(), obj);
        if (it != m_roots.end()) m_roots.erase(it);
    }
}

// Runs every OnDisable, then every OnDestroy, then unlinks the tree and frees it, so the hooks can
// still reach the tree's other objects. Components are walked by index so that a hook attaching
// another does not break the loop.
void World::DestroyNow(SceneObject* obj) {
    if (!FindById(obj->m_id)) return;
    std::vector<SceneObject*> all;
    obj->CollectSubtree(all);
    for (SceneObject* o : all) {
        o->m_destroyPending = true;
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            if (c->m_live) {
                c->m_live = false;
                c->OnDisable();
            }
        }
    }
    for (SceneObject* o : all)
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component* c = o->m_components[i].get();
            if (c->m_created && !c->m_destroyed) c->OnDestroy();
            // Makes a Destroy on this component from a later hook return at once instead of
            // queueing it.
            c->m_destroyed = true;
        }
    DetachFromParent(obj);
    // Hooks above may have queued more destroys of these same objects.
    for (SceneObject* o : all) {
        for (auto& c : o->m_components) RemoveEntry(c.get());
        for (SceneObject*& q : m_destroyQueue)
            if (q == o) q = nullptr;
        for (Component*& q : m_componentDestroyQueue)
            if (q && q->m_owner == o) q = nullptr;
    }
    for (SceneObject* o : all) {
        const ObjectId id = o->m_id;
        m_byId.Erase(id);  // unfindable before its components go
        m_objects.erase(id);
    }
}

// Collects first because DestroyNow edits m_roots. Only the root's own flag counts: a persistent
// child under a non-persistent root goes too.
void World::DestroyNonPersistent() {
    std::vector<SceneObject*> doomed;
    for (SceneObject* r : m_roots)
        if (!r->m_persistent) doomed.push_back(r);
    for (SceneObject* r : doomed) DestroyNow(r);
}

void World::Reset() {
    std::vector<SceneObject*> all = m_roots;
    for (SceneObject* r : all) DestroyNow(r);
    // Hooks run by the loop may have created or queued more; what is left is dropped here.
    // m_nextId and m_serial keep counting, so an id from before the reset does not name a new
    // object.
    m_byId.Clear();
    m_objects.clear();
    m_roots.clear();
    m_calls.clear();
    m_updates.clear();
    m_fixedUpdates.clear();
    m_pendingCalls.clear();
    m_startQueue.clear();
    m_destroyQueue.clear();
    m_componentDestroyQueue.clear();
    m_delayed.clear();
    m_passDepth = 0;
    m_walking = nullptr;
    m_walkIndex = 0;
    m_needsCompact = false;
}

void World::BroadcastAppPause(bool paused) {
    InsertPending();
    ++m_passDepth;
    // InsertPending and Compact hold off while m_passDepth is raised. Components attached by a
    // hook wait in m_pendingCalls and miss this broadcast.
    const size_t n = m_calls.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_calls[i].component;
        if (c && c->isActiveAndEnabled()) c->OnAppPause(paused);
    }
    --m_passDepth;
    Compact();
}

}  // namespace engine
