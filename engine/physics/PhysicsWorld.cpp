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
// Rays walk a finer grid of their own: a crowd packs a dozen characters into
// one cell of the coarse grid, and a short probe would test every one. An
// entry small enough for the coarse grid covers at most 4 * 64 fine cells.
constexpr float kRayCellsPerCell = 2;
constexpr int kRayGridBucketBits = 14;
constexpr size_t kRayGridBucketRoom = 16;

// The ray on the ground plane, set up once for the slab reject below.
struct GroundRay {
    float ox, oz;
    float ix, iz;  // 1 / direction; unused where the ray runs flat in it
    bool flatX, flatZ;
    GroundRay(const Vec3& o, const Vec3& d)
        : ox(o.x), oz(o.z), ix(1.0f / d.x), iz(1.0f / d.z), flatX(std::fabs(d.x) < 1e-12f),
          flatZ(std::fabs(d.z) < 1e-12f) {}
};

// Whether the ray can meet these bounds on the ground plane within `limit`
// (the nearest hit so far, or the ray's length): a cheap reject before the
// exact shape test. Bounds and reach are widened by a hair so the exact test
// (which thickens boxes slightly) never loses a hit, or a tie, to it.
bool RayMayTouch(const Aabb& b, const GroundRay& r, float limit) {
    constexpr float kMargin = 1e-3f;
    float t0 = 0, t1 = limit;
    if (r.flatX) {
        if (r.ox < b.min.x - kMargin || r.ox > b.max.x + kMargin) return false;
    } else {
        const float a = (b.min.x - kMargin - r.ox) * r.ix, c = (b.max.x + kMargin - r.ox) * r.ix;
        t0 = std::max(t0, std::min(a, c));
        t1 = std::min(t1, std::max(a, c));
    }
    if (r.flatZ) {
        if (r.oz < b.min.z - kMargin || r.oz > b.max.z + kMargin) return false;
    } else {
        const float a = (b.min.z - kMargin - r.oz) * r.iz, c = (b.max.z + kMargin - r.oz) * r.iz;
        t0 = std::max(t0, std::min(a, c));
        t1 = std::min(t1, std::max(a, c));
    }
    return t0 <= t1 + kMargin;
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders still alive in the scene at exit remove
    // themselves from it during static destruction.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : m_rayGrid(m_grid.cellSize() / kRayCellsPerCell, kRayGridBucketBits, kRayGridBucketRoom) {
    m_near.slots.reserve(64);
    m_entries.reserve(1024);
    m_feet.reserve(1024);
}

void PhysicsWorld::SetCellSize(float size) {
    ++m_version;
    for (uint32_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].collider) Unplace(i);
    m_grid = SpatialGrid(size);
    m_rayGrid = SpatialGrid(size / kRayCellsPerCell, kRayGridBucketBits, kRayGridBucketRoom);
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
        m_feet.emplace_back();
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
    m_feet[slot].box = Footprint{}.box;
    c->m_slot = -1;
    m_free.push_back(slot);
    --m_live;
    auto it = std::find(m_fresh.begin(), m_fresh.end(), slot);
    if (it != m_fresh.end()) m_fresh.erase(it);
}

void PhysicsWorld::Place(uint32_t slot) {
    ++m_version;
    Entry& e = m_entries[slot];
    const Mat4& m = e.collider->transform().localToWorld();
    e.placed = m;
    e.shape = e.collider->ShapeFor(m);
    e.bounds = e.shape.Bounds();
    m_feet[slot].box = e.bounds;
    const CellRect cells = m_grid.CellsOf(e.bounds);
    const bool large = cells.count() > kMaxCellsPerEntry;
    if (!large) GrowExtent(e.bounds);
    PlaceForRays(slot, large);
    if (e.inGrid && !e.large && !large && cells == e.cells) return;  // same cells: nothing to move
    if (e.inGrid) UnplaceFromGrid(slot);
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

// Large entries stay out of the ray grid too: every ray tests them already.
void PhysicsWorld::PlaceForRays(uint32_t slot, bool large) {
    Entry& e = m_entries[slot];
    const CellRect cells = large ? CellRect{} : m_rayGrid.CellsOf(e.bounds);
    if (e.inRayGrid && cells == e.rayCells) return;
    UnplaceFromRays(slot);
    e.rayCells = cells;
    e.inRayGrid = true;
    m_rayGrid.Insert(slot, cells);
}

void PhysicsWorld::UnplaceFromRays(uint32_t slot) {
    Entry& e = m_entries[slot];
    if (!e.inRayGrid) return;
    m_rayGrid.Remove(slot, e.rayCells);
    e.inRayGrid = false;
}

void PhysicsWorld::Unplace(uint32_t slot) {
    UnplaceFromRays(slot);
    UnplaceFromGrid(slot);
}

void PhysicsWorld::UnplaceFromGrid(uint32_t slot) {
    ++m_version;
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

bool PhysicsWorld::Synced() const {
    return m_syncFrame == Time::frameCount && m_syncTime == Time::time && m_syncFixed == Time::inFixedStep &&
           m_fresh.empty();
}

// How far a near query's walk reaches past its box, so the next query of a
// mover pushed a little still fits in it.
constexpr float kNearSlack = 0.25f;

bool PhysicsWorld::NearWalkFits(const Aabb& box, const CellRect& cells) const {
    const Aabb& r = m_near.reach;
    return m_near.version == m_version && cells == m_near.cells && box.min.x >= r.min.x && box.min.y >= r.min.y &&
           box.min.z >= r.min.z && box.max.x <= r.max.x && box.max.y <= r.max.y && box.max.z <= r.max.z;
}

void PhysicsWorld::RebuildNearWalk(const Aabb& box, const CellRect& cells) {
    m_near.cells = cells;
    m_near.reach = {box.min - Vec3(kNearSlack), box.max + Vec3(kNearSlack)};
    m_near.version = m_version;
    m_near.slots.clear();
    WalkCells(cells, m_near.reach, [&](Entry& e) { m_near.slots.push_back(uint32_t(&e - m_entries.data())); });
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

// Visits the entries of the fine cells the ray crosses on the ground plane, near
// to far, until the walk passes `stopAt` (read live so a hit shortens it).
template <typename Visit>
void PhysicsWorld::WalkRay(const Vec3& o, const Vec3& d, float maxDistance, const float& stopAt, Visit&& visit) {
    ++m_stamp;
    auto touch = [&](uint32_t slot) {
        Footprint& f = m_feet[slot];
        if (f.stamp == m_stamp) return;
        f.stamp = m_stamp;
        visit(slot, f);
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
    const float cs = m_rayGrid.cellSize();
    const Vec3 start = o + d * t0;
    int cx = m_rayGrid.Cell(start.x), cz = m_rayGrid.Cell(start.z);
    const int ex = m_rayGrid.Cell((o + d * t1).x), ez = m_rayGrid.Cell((o + d * t1).z);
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
        for (uint32_t slot : m_rayGrid.Bucket(cx, cz)) touch(slot);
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

template <class Visit>
void PhysicsWorld::WalkRayEntries(const Vec3& o, const Vec3& d, float maxDistance, const float& stopAt,
                                  uint32_t mask, Visit&& visit) {
    const GroundRay ground(o, d);
    const bool exactOnly = m_broadphase == Broadphase::BruteForce;
    WalkRay(o, d, maxDistance, stopAt, [&](uint32_t slot, const Footprint& f) {
        if (!exactOnly && !RayMayTouch(f.box, ground, stopAt)) return;
        Entry& e = m_entries[slot];
        if (!e.collider || !Accept(e, mask)) return;
        visit(e);
    });
}

bool PhysicsWorld::RayCast(const Vec3& o, const Vec3& d, float maxDistance, RayHit& hit, uint32_t mask,
                           bool (*accept)(const Collider&)) {
    AutoSync();
    RayHit best;
    uint64_t bestOrder = 0;
    float stopAt = maxDistance;
    WalkRayEntries(o, d, maxDistance, stopAt, mask, [&](Entry& e) {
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
    WalkRayEntries(o, d, maxDistance, stopAt, mask, [&](Entry& e) {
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

bool Synced() { return PhysicsWorld::Get().Synced(); }

}  // namespace Physics

}  // namespace engine
