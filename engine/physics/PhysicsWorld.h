// The index behind the collision queries: every live collider's world shape,
// kept in a hashed x/z grid for box queries and a finer one for rays (or
// scanned one by one and tested exactly, the reference the grids are checked
// and measured against). Owns the entries, not the colliders;
// colliders add and remove themselves. Queries never change the scene.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/SpatialGrid.h"

namespace engine {

enum class Broadphase { Grid, BruteForce };

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // Tests and benchmarks switch between the two; results must not differ.
    void SetBroadphase(Broadphase b) {
        m_broadphase = b;
        ++m_version;
    }
    Broadphase broadphase() const { return m_broadphase; }
    // Rebuilds the grid with a new cell size (ground units).
    void SetCellSize(float size);
    size_t colliderCount() const { return m_live; }

    void Add(Collider* c);
    void Remove(Collider* c);
    // Re-reads one collider's shape and placement now.
    void Refresh(Collider* c);
    void SyncTransforms();
    // Runs SyncTransforms when the game clock moved since the last one, and
    // refreshes colliders that joined since then (they may have been placed
    // right after they were enabled).
    void AutoSync();
    // Whether AutoSync now would do nothing: the clock has not moved since
    // the last sync and no collider joined since.
    bool Synced() const;
    const WorldShape& ShapeOf(const Collider* c) const;

    // `accept`, when given, passes over the colliders it refuses.
    bool RayCast(const Vec3& origin, const Vec3& unitDir, float maxDistance, RayHit& hit, uint32_t mask,
                 bool (*accept)(const Collider&) = nullptr);
    int RayCastAll(const Vec3& origin, const Vec3& unitDir, float maxDistance, std::vector<RayHit>& out,
                   uint32_t mask);
    int Overlap(const WorldShape& shape, std::vector<Collider*>& out, uint32_t mask);

    // Calls fn(Collider*, const WorldShape&) once for each collider whose
    // bounds touch `box` and whose layer is in `mask` (the mover's contacts).
    // `fn` must not change the index. A mover's pushes between its queries
    // are a hair, so the next query, on the same cells, reuses this walk.
    template <typename Fn>
    void ForEachNear(const Aabb& box, uint32_t mask, Fn&& fn);

private:
    PhysicsWorld();
    struct Entry {
        Collider* collider = nullptr;  // null: free slot
        WorldShape shape;
        Aabb bounds;
        Mat4 placed{0};
        CellRect cells;
        CellRect rayCells;
        uint64_t order = 0;  // join order: ties and overlap results follow it
        bool large = false;
        bool inGrid = false;
        bool inRayGrid = false;
    };
    // An entry's bounds and walk mark, packed apart from the entry so the
    // walks' cheap rejects read a small array. A free slot has empty bounds.
    struct Footprint {
        Aabb box{Vec3(INFINITY), Vec3(-INFINITY)};
        uint32_t stamp = 0;
    };
    // What the last near query's walk met: the entries of its cells whose
    // bounds touch `reach`, in walk order. A later box inside `reach` on the
    // same cells visits exactly these, in this order, filtered by its bounds.
    struct NearWalk {
        CellRect cells;
        Aabb reach;
        uint64_t version = ~uint64_t(0);
        std::vector<uint32_t> slots;
    };
    bool NearWalkFits(const Aabb& box, const CellRect& cells) const;
    void RebuildNearWalk(const Aabb& box, const CellRect& cells);
    void Place(uint32_t slot);
    void PlaceForRays(uint32_t slot, bool large);
    void Unplace(uint32_t slot);
    void UnplaceFromGrid(uint32_t slot);
    void UnplaceFromRays(uint32_t slot);
    void GrowExtent(const Aabb& b);
    bool Accept(Entry& e, uint32_t mask);
    bool TestRay(Entry& e, const Vec3& o, const Vec3& d, float maxDistance, RayHit& best, uint64_t& bestOrder);
    // Calls visit(slot, footprint) once for each entry the ray may meet.
    template <typename Visit>
    void WalkRay(const Vec3& o, const Vec3& d, float maxDistance, const float& stopAt, Visit&& visit);
    // The live entries the mask takes whose footprint the ray may touch
    // before stopAt; the brute-force reference tests every one exactly.
    template <class Visit>
    void WalkRayEntries(const Vec3& o, const Vec3& d, float maxDistance, const float& stopAt, uint32_t mask,
                        Visit&& visit);
    template <typename Visit>
    void WalkBox(const Aabb& box, Visit&& visit) {
        WalkCells(m_grid.CellsOf(box), box, visit);
    }
    // Visits the entries listed in `cells` whose bounds touch `box`.
    template <typename Visit>
    void WalkCells(const CellRect& cells, const Aabb& box, Visit&& visit);

    std::vector<Entry> m_entries;
    std::vector<Footprint> m_feet;  // by slot, beside m_entries
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_large;  // entries too big for the grid
    std::vector<uint32_t> m_fresh;  // joined since the last full sync
    std::vector<std::pair<uint64_t, Collider*>> m_sortScratch;
    SpatialGrid m_grid;     // for boxes: its walk order is the order movers are pushed in
    SpatialGrid m_rayGrid;  // finer, for rays
    NearWalk m_near;
    uint64_t m_version = 0;  // bumped whenever bounds, cells or the broadphase change
    Aabb m_extent;  // covers every grid entry
    bool m_hasExtent = false;
    Broadphase m_broadphase = Broadphase::Grid;
    size_t m_live = 0;
    uint32_t m_stamp = 0;
    uint64_t m_nextOrder = 0;
    int64_t m_syncFrame = -1;
    double m_syncTime = -1;
    bool m_syncFixed = false;
};

// ---- template members ----
template <typename Visit>
void PhysicsWorld::WalkCells(const CellRect& r, const Aabb& box, Visit&& visit) {
    ++m_stamp;
    auto touch = [&](uint32_t slot) {
        Footprint& f = m_feet[slot];
        if (f.stamp == m_stamp) return;
        f.stamp = m_stamp;
        if (f.box.Overlaps(box)) visit(m_entries[slot]);
    };
    if (m_broadphase == Broadphase::BruteForce || r.count() > 256) {
        for (uint32_t i = 0; i < m_entries.size(); ++i) touch(i);
        return;
    }
    for (uint32_t slot : m_large) touch(slot);
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z)
            for (uint32_t slot : m_grid.Bucket(x, z)) touch(slot);
}

template <typename Fn>
void PhysicsWorld::ForEachNear(const Aabb& box, uint32_t mask, Fn&& fn) {
    AutoSync();
    const CellRect cells = m_grid.CellsOf(box);
    if (!NearWalkFits(box, cells)) RebuildNearWalk(box, cells);
    for (uint32_t slot : m_near.slots) {
        if (!m_feet[slot].box.Overlaps(box)) continue;
        Entry& e = m_entries[slot];
        if (Accept(e, mask)) fn(e.collider, e.shape);
    }
}

}  // namespace engine
