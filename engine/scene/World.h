// The process-wide set of scene objects and the lifecycle dispatcher. It owns
// every SceneObject, keeps the per-frame and physics-step call lists in a
// stable order, and carries out deferred destruction at the end of a frame.
// Only the engine loop calls the Run* passes.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/IdTable.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class World {
public:
    static World& Get();

    SceneObject* CreateObject(std::string name, SceneObject* parent, bool building = false);
    SceneObject* FindById(ObjectId id) const;
    const std::vector<SceneObject*>& roots() const { return m_roots; }
    size_t objectCount() const { return m_objects.size(); }

    // Lifecycle passes, in the order the engine loop calls them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunEndOfFrame();

    void Destroy(SceneObject* obj, float delaySeconds);
    void Destroy(Component* component);
    // Destroys every root that is not persistent, at once (scene change).
    void DestroyNonPersistent();
    // Destroys everything at once; tests start from an empty world.
    void Reset();
    // Tells every live component about the app going to or coming back
    // from the background.
    void BroadcastAppPause(bool paused);

    // Template building: hooks are held until the whole tree exists.
    void BeginBuild(SceneObject* root);
    void EndBuild(SceneObject* root);

    // Used by SceneObject.
    void OnComponentAttached(Component* c);
    void OnParentChanged(SceneObject* obj, SceneObject* oldParent);
    void QueueStart(Component* c);
    // A component became live (OnEnable delivered) or stopped being live:
    // the per-frame and physics-step lists hold live components only.
    void Enlist(Component* c);
    void Delist(Component* c);
    uint64_t NextSerial() { return ++m_serial; }

    struct Entry {
        int order;
        uint64_t serial;
        Component* component;  // null once removed; compacted after a pass
    };

private:
    World() = default;
    struct DelayedDestroy {
        ObjectRef target;
        double atTime;
    };
    void InsertPending();
    void DestroyNow(SceneObject* obj);
    void DetachFromParent(SceneObject* obj);
    void RemoveEntry(Component* c);
    // Empties c's entry in a sorted list; false when it has none.
    bool Forget(std::vector<Entry>& list, const Component* c);
    void Compact();
    // Calls `step` on every started, live component of `list`, and drops the
    // ones whose class turns out not to have that step.
    template <typename Step>
    void RunStage(std::vector<Entry>& list, bool Component::*lacksStep, Step step);

    std::unordered_map<ObjectId, std::unique_ptr<SceneObject>> m_objects;
    IdTable<SceneObject> m_byId;  // the same objects, for fast lookups
    std::vector<SceneObject*> m_roots;
    std::vector<Entry> m_calls;        // every component (app pause)
    std::vector<Entry> m_updates;      // live ones that may have OnUpdate
    std::vector<Entry> m_fixedUpdates; // live ones that may have OnFixedUpdate
    std::vector<Entry>* m_walking = nullptr;  // the list a pass is walking
    size_t m_walkIndex = 0;                   // and where it is
    std::vector<Entry> m_pendingCalls;
    std::vector<Component*> m_startQueue;
    std::vector<SceneObject*> m_destroyQueue;
    std::vector<Component*> m_componentDestroyQueue;
    std::vector<DelayedDestroy> m_delayed;
    ObjectId m_nextId = 0;
    uint64_t m_serial = 0;
    int m_passDepth = 0;
    bool m_needsCompact = false;
};

}  // namespace engine
