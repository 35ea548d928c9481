#include "game/enemies/OpenGround.h"

#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/PlayerCtrl.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/framework/BaseObj.h"

namespace OpenGround {
namespace {

constexpr float kMinSpawnDistance = 15.0f;
constexpr float kCheckEvery = 0.5f;
// A viewport margin, so a body half on screen counts as seen.
constexpr float kViewMargin = 0.1f;

engine::Vec3 AtShotHeight(engine::Vec3 p) {
    p.y = kShotHeight;
    return p;
}

}  // namespace

bool ClearShot(const engine::Vec3& from, const engine::Vec3& to) {
    static std::vector<engine::RayHit> hits = [] {
        std::vector<engine::RayHit> v;
        v.reserve(32);
        return v;
    }();
    const engine::Vec3 a = AtShotHeight(from), b = AtShotHeight(to);
    const engine::Vec3 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-3f) return true;
    hits.clear();
    engine::Physics::RayCastAll(a, d, len, hits);
    for (const engine::RayHit& h : hits)
        if (h.gameObject && h.gameObject->CompareTag(ObjTag::Collide)) return false;
    return true;
}

bool OutOfView(const engine::Vec3& point) {
    const engine::Camera* cam = PlayerCtrl::Rendercamera.Get();
    if (!cam) return true;
    const engine::Vec3 v = cam->WorldToViewportPoint(point);
    return v.z <= 0 || v.x < -kViewMargin || v.x > 1 + kViewMargin || v.y < -kViewMargin || v.y > 1 + kViewMargin;
}

void PreferClearShots(std::vector<engine::Vec3>& points, const engine::Vec3& hero) {
    std::vector<engine::Vec3> clear;
    clear.reserve(points.size());
    for (const engine::Vec3& p : points)
        if (ClearShot(p, hero)) clear.push_back(p);
    if (clear.size() >= 2) points.swap(clear);
}

int Step(float frameDt) {
    // A look twice a second is plenty for a limit of seconds, and keeps the
    // rays off most frames of a crowded fight.
    static float pending = 0;
    pending += frameDt;
    if (pending < kCheckEvery) return 0;
    const float dt = pending;
    pending = 0;
    const engine::Vec3 hero = PlayerCtrl::GetRealPos();
    int moved = 0;
    for (EnemyObj* e : EnemyManager::enemieslist) {
        if (!e || !e->isalive() || e->die || !e->isStart || !e->transform || e->isPlayerBoss) continue;
        const engine::Vec3 at = e->transform->position();
        if (ClearShot(at, hero)) {
            e->m_OutOfReach = 0;
            continue;
        }
        e->m_OutOfReach += dt;
        if (e->m_OutOfReach < kOutOfReachSeconds || !OutOfView(at)) continue;
        // The nearest spawn point out of view with a clear shot at the hero.
        const engine::Vec3* best = nullptr;
        float bestDist = std::numeric_limits<float>::max();
        for (const engine::Vec3& p : EnemyManager::spawnpos) {
            const float d = glm::distance(p, hero);
            if (d < kMinSpawnDistance || d >= bestDist || !OutOfView(p) || !ClearShot(p, hero)) continue;
            best = &p;
            bestDist = d;
        }
        if (!best) continue;
        // Formatted on the stack: in a big crowd this happens every few frames.
        char line[128];
        std::snprintf(line, sizeof line, "enemy of kind %d%s out of reach for %d s: moved to open ground", int(e->_id),
                      e->isboss ? " (wave boss)" : "", int(e->m_OutOfReach));
        engine::Log::Info(line);
        e->transform->SetPosition(*best);
        e->m_OutOfReach = 0;
        ++moved;
    }
    return moved;
}

}  // namespace OpenGround
