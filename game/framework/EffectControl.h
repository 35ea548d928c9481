// Starting and stopping every effect under an object (particle systems and
// the like). The effects module plugs its implementation in; without it an
// effect is simply shown or hidden.
#pragma once

namespace engine {
class SceneObject;
}

struct EffectControl {
    using Fn = void (*)(engine::SceneObject*);
    static Fn PlayHook;
    static Fn StopHook;
    static void Play(engine::SceneObject* obj);
    static void Stop(engine::SceneObject* obj);
};
