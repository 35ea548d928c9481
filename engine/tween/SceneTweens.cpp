/*
 * Builds tweens that move, scale and rotate scene objects. Each function hands TweenManager::To a
 * getter and a setter that hold a raw Transform pointer, then passes the tween through Owned.
 * Owned ties it to the object's id and to ObjectAlive, and the tween code asks that check before
 * it uses the pointer. A new tween function here must go through Owned as well.
 */
#include "engine/tween/SceneTweens.h"

#include "engine/scene/World.h"

namespace engine::Tweens {

// An id above 0xFFFFFFFF answers false without a lookup, since target ids are 64 bits wide and
// object ids are expected to fit in 32.
bool ObjectAlive(TweenTargetId id) {
    return id <= 0xFFFFFFFFu && World::Get().FindById(ObjectId(id)) != nullptr;
}

namespace {

// The transform lives inside its object, so the object's alive check also
// guards the raw pointer the getter and setter hold.
Tween Owned(Transform& t, Tween tween) {
    // The id is read now, while the transform is known to exist, so the later check needs only the
    // number and not the pointer.
    return tween.SetTarget(t.gameObject().id(), &ObjectAlive);
}

// Axis is a template parameter, so the lambdas capture nothing but the pointer. The choice between
// local and world space is made once, when the tween is created.
template <int Axis>
Tween AxisMove(Transform& t, float to, float duration, bool local) {
    Transform* p = &t;
    if (local)
        return Owned(t, TweenManager::To([p] { return p->localPosition()[Axis]; },
                                         [p](float v) {
                                             // The whole vector is read again on every step and
                                             // one component replaced. MoveX and MoveY can
                                             // therefore run together on one object, and changes
                                             // made elsewhere to the other two axes survive.
                                             Vec3 pos = p->localPosition();
                                             pos[Axis] = v;
                                             p->SetLocalPosition(pos);
                                         },
                                         to, duration));
    return Owned(t, TweenManager::To([p] { return p->position()[Axis]; },
                                     [p](float v) {
                                         Vec3 pos = p->position();
                                         pos[Axis] = v;
                                         p->SetPosition(pos);
                                     },
                                     to, duration));
}

}  // namespace

// Writes all three components on every step, so it overrides a MoveX, MoveY or MoveZ that ran
// earlier in the same update on this object.
Tween Move(Transform& t, const Vec3& to, float duration) {
    Transform* p = &t;
    return Owned(t, TweenManager::To([p] { return p->position(); },
                                     [p](const Vec3& v) { p->SetPosition(v); }, to, duration));
}
Tween MoveX(Transform& t, float x, float duration) { return AxisMove<0>(t, x, duration, false); }
Tween MoveY(Transform& t, float y, float duration) { return AxisMove<1>(t, y, duration, false); }
Tween MoveZ(Transform& t, float z, float duration) { return AxisMove<2>(t, z, duration, false); }

Tween LocalMove(Transform& t, const Vec3& to, float duration) {
    Transform* p = &t;
    return Owned(t, TweenManager::To([p] { return p->localPosition(); },
                                     [p](const Vec3& v) { p->SetLocalPosition(v); }, to, duration));
}
Tween LocalMoveX(Transform& t, float x, float duration) { return AxisMove<0>(t, x, duration, true); }
Tween LocalMoveY(Transform& t, float y, float duration) { return AxisMove<1>(t, y, duration, true); }
Tween LocalMoveZ(Transform& t, float z, float duration) { return AxisMove<2>(t, z, duration, true); }

Tween ScaleTo(Transform& t, const Vec3& to, float duration) {
    Transform* p = &t;
    return Owned(t, TweenManager::To([p] { return p->localScale(); },
                                     [p](const Vec3& v) { p->SetLocalScale(v); }, to, duration));
}
Tween ScaleTo(Transform& t, float uniform, float duration) { return ScaleTo(t, Vec3(uniform), duration); }

Tween RotateTo(Transform& t, const Quat& to, float duration) {
    Transform* p = &t;
    return Owned(t, TweenManager::To([p] { return p->rotation(); },
                                     [p](const Quat& q) { p->SetRotation(q); }, to, duration));
}

Tween LocalRotateTo(Transform& t, const Quat& to, float duration) {
    Transform* p = &t;
    return Owned(t, TweenManager::To([p] { return p->localRotation(); },
                                     [p](const Quat& q) { p->SetLocalRotation(q); }, to, duration));
}

// Works on plain angles, so the size of a turn is kept: a relative -360 from a reading of 30 runs
// to -330, whereas the start and end of that turn are the same orientation as quaternions.
Tween LocalRotateEuler(Transform& t, const Vec3& degrees, float duration) {
    Transform* p = &t;
    return Owned(t, TweenManager::To([p] { return p->localEulerAngles(); },
                                     [p](const Vec3& e) { p->SetLocalEulerAngles(e); }, degrees, duration));
}

}  // namespace engine::Tweens
