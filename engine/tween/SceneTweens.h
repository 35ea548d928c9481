// Tweens of scene objects: position (world or local, whole or one axis),
// scale, rotation, and the colour, alpha or fill of any component that has a
// public `color` (Vec4) or `fillAmount` (float). Every tween here targets its
// object's instance id, so KillTarget(obj.id()) stops them all and they drop
// out, untouched, once the object is destroyed.
#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace engine::Tweens {

// Alive check for targets that are scene object ids.
bool ObjectAlive(TweenTargetId id);

Tween Move(Transform& t, const Vec3& to, float duration);
Tween MoveX(Transform& t, float x, float duration);
Tween MoveY(Transform& t, float y, float duration);
Tween MoveZ(Transform& t, float z, float duration);
Tween LocalMove(Transform& t, const Vec3& to, float duration);
Tween LocalMoveX(Transform& t, float x, float duration);
Tween LocalMoveY(Transform& t, float y, float duration);
Tween LocalMoveZ(Transform& t, float z, float duration);
Tween ScaleTo(Transform& t, const Vec3& to, float duration);
Tween ScaleTo(Transform& t, float uniform, float duration);
// Quaternion tweens, the shortest way round.
Tween RotateTo(Transform& t, const Quat& to, float duration);
Tween LocalRotateTo(Transform& t, const Quat& to, float duration);
// Local Euler degrees, interpolated per axis from the current reading (each
// in [0, 360)): meant for SetRelative turns, such as whole
// turns (a -360 spin) that a quaternion tween cannot express.
Tween LocalRotateEuler(Transform& t, const Vec3& degrees, float duration);

// Tweens `c.color` of a component (interface graphics and the like).
template <typename C>
Tween ColorTo(C& c, const Vec4& to, float duration) {
    ComponentRef<C> ref(&c);
    return TweenManager::To([ref] { C* p = ref.Get(); return p ? p->color : Vec4(0); },
                            [ref](const Vec4& v) { if (C* p = ref.Get()) p->color = v; }, to, duration)
        .SetTarget(c.gameObject()->id(), &ObjectAlive);
}

// Tweens the alpha (`c.color.w`) only.
template <typename C>
Tween FadeTo(C& c, float alpha, float duration) {
    ComponentRef<C> ref(&c);
    return TweenManager::To([ref] { C* p = ref.Get(); return p ? p->color.w : 0.0f; },
                            [ref](float a) { if (C* p = ref.Get()) p->color.w = a; }, alpha, duration)
        .SetTarget(c.gameObject()->id(), &ObjectAlive);
}

// Tweens `c.fillAmount` (bars, cool-down masks).
template <typename C>
Tween FillTo(C& c, float amount, float duration) {
    ComponentRef<C> ref(&c);
    return TweenManager::To([ref] { C* p = ref.Get(); return p ? p->fillAmount : 0.0f; },
                            [ref](float f) { if (C* p = ref.Get()) p->fillAmount = f; }, amount, duration)
        .SetTarget(c.gameObject()->id(), &ObjectAlive);
}

}  // namespace engine::Tweens
