// Weak refs to a panel's template elements. A missing element gives an empty
// ref, which every use then skips.
#pragma once
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"

namespace ElementRefs {

inline engine::ObjectRef RefOf(engine::SceneObject* o) { return o ? o->ref() : engine::ObjectRef(); }

template <typename T>
engine::ComponentRef<T> ComponentRefOf(T* c) {
    return c ? engine::ComponentRef<T>(c) : engine::ComponentRef<T>();
}

inline void SetActive(const engine::ObjectRef& r, bool on) {
    if (engine::SceneObject* o = r.Get()) o->SetActive(on);
}

}  // namespace ElementRefs
