// Rings of looping boss-ring effects, four kinds, five made up front each.
// Taking one starts it; giving it back stops it and parks it far away.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/scene/ObjectRef.h"

namespace engine {
class SceneObject;
}

struct BOSSloopFx {
    static void Init();
    static engine::SceneObject* GetObj(int id);
    static void PushObj(int id, engine::SceneObject* fx);
    static size_t Parked(int id);
    static void Clear();

    static std::vector<engine::ObjectRef> lists[4];
};
