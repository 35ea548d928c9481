// Weak handles to scene objects and components: they hold the instance id
// (and component serial), never a raw pointer that could dangle.
#pragma once
#include <cstdint>

namespace engine {

class SceneObject;
class Component;

using ObjectId = uint32_t;

class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const SceneObject* obj);
    SceneObject* Get() const;  // nullptr once destroyed
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId id() const { return m_id; }
    explicit operator bool() const { return IsAlive(); }
    bool operator==(const ObjectRef& o) const { return m_id == o.m_id; }

private:
    ObjectId m_id = 0;
};

template <typename T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(T* c);  // NOLINT: implicit on purpose, like a pointer
    T* Get() const;
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    ObjectRef m_object;
    uint64_t m_serial = 0;
    T* m_ptr = nullptr;
};

}  // namespace engine
