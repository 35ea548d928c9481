// Base of everything attached to a scene object. The object owns its
// components; the world calls the lifecycle hooks in a fixed order:
// OnCreate once (when the object is first active), OnEnable/OnDisable as it
// becomes live or not, OnStart before the first OnUpdate/OnFixedUpdate,
// OnDestroy at the end of the frame it was destroyed in.
#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace engine {

class SceneObject;
class Transform;
class LoadContext;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject* gameObject() const { return m_owner; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    uint64_t serial() const { return m_serial; }
    // A small number for this component's most-derived class, the same for
    // every component of the class (type lookups index tables by it).
    int32_t typeIndex() const {
        if (m_typeIndex < 0) m_typeIndex = ClassNumber(*this);
        return m_typeIndex;
    }

    // Lower runs earlier within the per-frame and physics passes; ties go by
    // creation order.
    virtual int UpdateOrder() const { return 0; }
    // Template properties; `ctx` resolves references to other objects.
    virtual void Load(const nlohmann::json& props, LoadContext& ctx) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // The defaults tell the world this class has no such step, so it drops
    // the component from that call list after the first call.
    virtual void OnUpdate() { m_noUpdate = true; }
    virtual void OnFixedUpdate() { m_noFixedUpdate = true; }
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool paused) {}

private:
    static int32_t ClassNumber(const Component& c);
    friend class SceneObject;
    friend class World;
    SceneObject* m_owner = nullptr;
    uint64_t m_serial = 0;
    int m_order = 0;              // UpdateOrder() when attached: its place in the call list
    bool m_enabled = true;
    bool m_created = false;
    bool m_live = false;          // OnEnable delivered, OnDisable not yet
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyed = false;
    mutable int32_t m_typeIndex = -1;
    bool m_noUpdate = false;       // OnUpdate is the empty default
    bool m_noFixedUpdate = false;  // OnFixedUpdate is the empty default
};

}  // namespace engine
