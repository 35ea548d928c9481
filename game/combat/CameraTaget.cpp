/*
 * Answers whether a world point is visible to the registered camera; the instance created last
 * answers, and destroying it leaves none.
 */
#include "game/combat/CameraTaget.h"

#include "engine/scene/SceneObject.h"

CameraTaget* CameraTaget::cameraTaget = nullptr;

void CameraTaget::OnCreate() {
    cameraTaget = this;
    _camera = gameObject()->GetComponent<engine::Camera>();
}

void CameraTaget::OnDestroy() {
    // An instance already replaced by a newer one must not clear the newer one's registration.
    if (cameraTaget == this) cameraTaget = nullptr;
}

bool CameraTaget::CheckInView(const engine::Vec3& worldPos) { return cameraTaget && cameraTaget->IsInView(worldPos); }

bool CameraTaget::IsInView(const engine::Vec3& p) const {
    const engine::Camera* cam = _camera.Get();
    if (!cam) return false;
    const engine::Transform& t = cam->gameObject()->transform();
    // A point behind the camera can still project into 0..1, so it is rejected before the viewport
    // test.
    if (glm::dot(p - t.position(), t.forward()) <= 0) return false;
    const engine::Vec3 v = cam->WorldToViewportPoint(p);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}
