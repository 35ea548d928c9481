#include "engine/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* p = m_owner.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::MarkDirty() {
    // A dirty node's subtree is already dirty (placing a node cleans its
    // parents, never its children), so the walk can stop there: a rig
    // written bone by bone marks each bone once, not once per parent.
    if (m_worldDirty) return;
    m_worldDirty = true;
    for (SceneObject* child : m_owner.children()) child->transform().MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
    const bool moved = m_owner.layoutWatched() && !SameBits(p, m_localPosition);
    m_localPosition = p;
    MarkDirty();
    if (moved) m_owner.LayoutChanged();
}

void Transform::SetLocalRotation(const Quat& q) {
    m_localRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    m_localScale = s;
    MarkDirty();
}

const Mat4& Transform::localToWorld() const {
    if (m_worldDirty) {
        Mat4 local = glm::translate(Mat4(1), m_localPosition) * glm::mat4_cast(m_localRotation) *
                     glm::scale(Mat4(1), m_localScale);
        const Transform* p = parent();
        m_world = p ? p->localToWorld() * local : local;
        m_worldDirty = false;
    }
    return m_world;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    Quat q = m_localRotation;
    for (const Transform* p = parent(); p; p = p->parent()) q = p->m_localRotation * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = m_localScale;
    for (const Transform* p = parent(); p; p = p->parent()) s *= p->m_localScale;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    const Transform* par = parent();
    if (!par) return SetLocalPosition(p);
    const Mat4& world = par->localToWorld();
    // Pooled objects sit under an unmoved root; adding zero gives what the
    // inverse would (a negative zero comes out positive) without inverting.
    if (world == Mat4(1.0f)) return SetLocalPosition(p + Vec3(0.0f));
    SetLocalPosition(Vec3(glm::inverse(world) * Vec4(p, 1)));
}

void Transform::SetRotation(const Quat& q) {
    const Transform* par = parent();
    SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1));
}

void Transform::Translate(const Vec3& delta, Space space) {
    SetPosition(position() + (space == Space::World ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    const Quat r = AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * r);
    else
        SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, up));
}

}  // namespace engine
