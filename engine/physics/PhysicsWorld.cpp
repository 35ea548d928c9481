#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// An entry covering more cells than this is tested by every query instead
// (ground slabs, the map's outer walls).
constexpr int64_t kMaxCellsPerEntry = 64;

// Whether the ray can meet these bounds on the ground plane within
// maxDistance: a cheap reject before the exact shape test. The bounds are
// widened by a hair so the exact test (which thickens boxes slightly) never
// loses a hit to it.
bool RayMayTouch(const Aabb& b, const Vec3& o, const Vec3& d, float maxDistance) {
    constexpr float kMargin = 1e-3f;
    float t0 = 0, t1 = maxDistance;
    const float ox[2] = {o.x, o.z}, dx[2] = {d.x, d.z};
    const float lo[2] = {b.min.x - kMargin, b.min.z - kMargin}, hi[2] = {b.max.x + kMargin, b.max.z + kMargin};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(dx[i]) < 1e-12f) {
            if (ox[i] < lo[i] || ox[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - ox[i]) / dx[i], c = (hi[i] - ox[i]) / dx[i];
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1 + kMargin) return false;
    }
    return true;
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders still alive in the scene at exit remove
    // themselves from it during static destruction.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() { m_entries.reserve(1024); }

void PhysicsWorld::SetCellSize(float size) {
    for (uint32_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].collider) Unplace(i);
    m_grid = SpatialGrid(size);
    m_hasExtent = false;
    for (uint32_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].collider) Place(i);
}

void PhysicsWorld::Add(Collider* c) {
    if (c->m_slot >= 0) return;
    uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = uint32_t(m_entries.size());
        m_entries.emplace_back();
    }
    Entry& e = m_entries[slot];
    e = Entry{};
    e.collider = c;
    e.order = m_nextOrder++;
    c->m_slot = int32_t(slot);
    ++m_live;
    Place(slot);
    m_fresh.push_back(slot);
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->m_slot < 0) return;
    const uint32_t slot = uint32_t(c->m_slot);
    Unplace(slot);
    m_entries[slot].collider = nullptr;
    c->m_slot = -1;
    m_free.push_back(slot);
    --m_live;
    auto it = std::find(m_fresh.begin(), m_fresh.end(), slot);
    if (it != m_fresh.end()) m_fresh.erase(it);
}

void PhysicsWorld::Place(uint32_t slot) {
    Entry& e = m_entries[slot];
    const Mat4& m = e.collider->transform().localToWorld();
    e.placed = m;
    e.shape = e.collider->ShapeFor(m);
    e.bounds = e.shape.Bounds();
    const CellRect cells = m_grid.CellsOf(e.bounds);
    const bool large = cells.count() > kMaxCellsPerEntry;
    if (!large) GrowExtent(e.bounds);
    if (e.inGrid && !e.large && !large && cells == e.cells) return;  // same cells: nothing to move
    if (e.inGrid) Unplace(slot);
    e.cells = cells;
    e.large = large;
    e.inGrid = true;
    if (large)
        m_large.push_back(slot);
    else
        m_grid.Insert(slot, cells);
}

void PhysicsWorld::GrowExtent(const Aabb& b) {
    if (!m_hasExtent) {
        m_extent = b;
        m_hasExtent = true;
    } else {
        m_extent.min = glm::min(m_extent.min, b.min);
        m_extent.max = glm::max(m_extent.max, b.max);
    }
}

void PhysicsWorld::Unplace(uint32_t slot) {
    Entry& e = m_entries[slot];
    if (!e.inGrid) return;
    if (e.large) {
        auto it = std::find(m_large.begin(), m_large.end(), slot);
        if (it != m_large.end()) {
            *it = m_large.back();
            m_large.pop_back();
        }
    } else {
        m_grid.Remove(slot, e.cells);
    }
    e.inGrid = false;
}

void PhysicsWorld::Refresh(Collider* c) {
    if (c->m_slot >= 0) Place(uint32_t(c->m_slot));
}

void PhysicsWorld::SyncTransforms() {
    m_hasExtent = false;
    // Newcomers may have had their sizes set after they were enabled.
    for (uint32_t slot : m_fresh) m_entries[slot].placed = Mat4(0);
    for (uint32_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (!e.collider) continue;
        const Mat4& m = e.collider->transform().localToWorld();
        // The extent only grows in Place; rebuilt here so it shrinks again.
        if (std::memcmp(&m, &e.placed, sizeof(Mat4)) != 0)
            Place(i);
        else if (!e.large)
            GrowExtent(e.bounds);
    }
    m_fresh.clear();
    m_syncFrame = Time::frameCount;
    m_syncTime = Time::time;
    m_syncFixed = Time::inFixedStep;
}

void PhysicsWorld::AutoSync() {
    if (m_syncFrame != Time::frameCount || m_syncTime != Time::time || m_syncFixed != Time::inFixedStep) {
        SyncTransforms();
        return;
    }
    for (uint32_t slot : m_fresh) Place(slot);
}

const WorldShape& PhysicsWorld::ShapeOf(const Collider* c) const {
    static const WorldShape none;
    return c->m_slot >= 0 ? m_entries[size_t(c->m_slot)].shape : none;
}

bool PhysicsWorld::Accept(Entry& e, uint32_t mask) {
    const SceneObject* o = e.collider->gameObject();
    // Destroyed this frame: gone for the game already, though its hooks
    // run only at the end of the frame.
    if (o->destroyPending()) return false;
    return mask == kAllLayers || (LayerBit(o->layer()) & mask) != 0;
}

bool PhysicsWorld::TestRay(Entry& e, const Vec3& o, const Vec3& d, float maxDistance, RayHit& best,
                           uint64_t& bestOrder) {
    ShapeRayHit h;
    if (!RayShape(o, d, maxDistance, e.shape, h)) return false;
    // Equal distances go to the earlier collider, whatever the walk order.
    if (best.collider && (h.distance > best.distance || (h.distance == best.distance && e.order > bestOrder)))
        return false;
    best.collider = e.collider;
    best.gameObject = e.collider->gameObject();
    best.point = h.point;
    best.normal = h.normal;
    best.distance = h.distance;
    bestOrder = e.order;
    return true;
}

// Visits the entries of the cells the ray crosses on the ground plane, near
// to far, until the walk passes `stopAt` (read live so a hit shortens it).
template <typename Visit>
void PhysicsWorld::WalkRay(const Vec3& o, const Vec3& d, float maxDistance, const float& stopAt, Visit&& visit) {
    ++m_stamp;
    auto touch = [&](uint32_t slot) {
        Entry& e = m_entries[slot];
        if (!e.collider || e.stamp == m_stamp) return;
        e.stamp = m_stamp;
        visit(e);
    };
    if (m_broadphase == Broadphase::BruteForce) {
        for (uint32_t i = 0; i < m_entries.size(); ++i) touch(i);
        return;
    }
    for (uint32_t slot : m_large) touch(slot);
    if (!m_hasExtent) return;
    // Clip the ray to the ground area the grid covers.
    float t0 = 0, t1 = maxDistance;
    const float ox[2] = {o.x, o.z}, dx[2] = {d.x, d.z};
    const float lo[2] = {m_extent.min.x, m_extent.min.z}, hi[2] = {m_extent.max.x, m_extent.max.z};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(dx[i]) < 1e-12f) {
            if (ox[i] < lo[i] || ox[i] > hi[i]) return;
            continue;
        }
        float a = (lo[i] - ox[i]) / dx[i], b = (hi[i] - ox[i]) / dx[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return;
    }
    const float cs = m_grid.cellSize();
    const Vec3 start = o + d * t0;
    int cx = m_grid.Cell(start.x), cz = m_grid.Cell(start.z);
    const int ex = m_grid.Cell((o + d * t1).x), ez = m_grid.Cell((o + d * t1).z);
    const int sx = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0), sz = d.z > 0 ? 1 : (d.z < 0 ? -1 : 0);
    auto firstCross = [&](float oc, float dc, int c, int s) {
        if (s == 0) return INFINITY;
        const float edge = (s > 0 ? float(c + 1) : float(c)) * cs;
        return (edge - oc) / dc;
    };
    float tx = firstCross(o.x, d.x, cx, sx), tz = firstCross(o.z, d.z, cz, sz);
    const float dtx = sx ? cs / std::fabs(d.x) : INFINITY, dtz = sz ? cs / std::fabs(d.z) : INFINITY;
    float tCell = t0;
    for (int guard = 0; guard < 1 << 20; ++guard) {
        if (tCell > stopAt || tCell > t1) break;
        for (uint32_t slot : m_grid.Bucket(cx, cz)) touch(slot);
        if (cx == ex && cz == ez) break;
        if (tx < tz) {
            tCell = tx;
            tx += dtx;
            cx += sx;
        } else {
            tCell = tz;
            tz += dtz;
            cz += sz;
        }
    }
}

bool PhysicsWorld::RayCast(const Vec3& o, const Vec3& d, float maxDistance, RayHit& hit, uint32_t mask,
                           bool (*accept)(const Collider&)) {
    AutoSync();
    RayHit best;
    uint64_t bestOrder = 0;
    float stopAt = maxDistance;
    WalkRay(o, d, maxDistance, stopAt, [&](Entry& e) {
        if (!RayMayTouch(e.bounds, o, d, maxDistance) || !Accept(e, mask)) return;
        if (accept && !accept(*e.collider)) return;
        if (TestRay(e, o, d, maxDistance, best, bestOrder)) stopAt = best.distance;
    });
    if (!best.collider) return false;
    hit = best;
    return true;
}

int PhysicsWorld::RayCastAll(const Vec3& o, const Vec3& d, float maxDistance, std::vector<RayHit>& out,
                             uint32_t mask) {
    AutoSync();
    out.clear();
    const float stopAt = maxDistance;
    WalkRay(o, d, maxDistance, stopAt, [&](Entry& e) {
        if (!RayMayTouch(e.bounds, o, d, maxDistance) || !Accept(e, mask)) return;
        ShapeRayHit h;
        if (!RayShape(o, d, maxDistance, e.shape, h)) return;
        out.push_back({e.collider, e.collider->gameObject(), h.point, h.normal, h.distance});
    });
    // Nearest first; equal distances in join order.
    std::sort(out.begin(), out.end(), [&](const RayHit& a, const RayHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        auto orderOf = [&](Collider* c) { return m_entries[size_t(c->m_slot)].order; };
        return orderOf(a.collider) < orderOf(b.collider);
    });
    return int(out.size());
}

int PhysicsWorld::Overlap(const WorldShape& shape, std::vector<Collider*>& out, uint32_t mask) {
    AutoSync();
    out.clear();
    m_sortScratch.clear();
    WalkBox(shape.Bounds(), [&](Entry& e) {
        if (Accept(e, mask) && OverlapShapes(shape, e.shape)) m_sortScratch.push_back({e.order, e.collider});
    });
    std::sort(m_sortScratch.begin(), m_sortScratch.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& p : m_sortScratch) out.push_back(p.second);
    return int(out.size());
}

// ---- the public facade ----
namespace Physics {

bool RayCast(const Vec3& origin, const Vec3& direction, float maxDistance, RayHit& hit, uint32_t layerMask) {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance >= 0)) return false;
    return PhysicsWorld::Get().RayCast(origin, direction / len, maxDistance, hit, layerMask);
}

bool LineCast(const Vec3& a, const Vec3& b, RayHit& hit, uint32_t layerMask) {
    return RayCast(a, b - a, glm::length(b - a), hit, layerMask);
}

bool RayCastWhere(const Vec3& origin, const Vec3& direction, float maxDistance, RayHit& hit,
                  bool (*accept)(const Collider&), uint32_t layerMask) {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance >= 0)) return false;
    return PhysicsWorld::Get().RayCast(origin, direction / len, maxDistance, hit, layerMask, accept);
}

int RayCastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RayHit>& out,
               uint32_t layerMask) {
    out.clear();
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance >= 0)) return 0;
    return PhysicsWorld::Get().RayCastAll(origin, direction / len, maxDistance, out, layerMask);
}

int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, uint32_t layerMask) {
    return PhysicsWorld::Get().Overlap(WorldShape::Sphere(center, radius), out, layerMask);
}

int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, std::vector<Collider*>& out,
               uint32_t layerMask) {
    return PhysicsWorld::Get().Overlap(WorldShape::Box(center, halfExtents, rotation), out, layerMask);
}

void SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace Physics

}  // namespace engine
