// A hashed uniform grid over the ground plane (x/z): each cell lists the
// items whose bounds cover it. Cells hash into a fixed bucket table, so
// far-apart cells may share a bucket (callers test exactly anyway) and the
// grid needs no world size. Owns only item numbers, never the items.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Shapes.h"

namespace engine {

struct CellRect {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // inclusive; empty when x1 < x0
    bool operator==(const CellRect&) const = default;
    int64_t count() const { return x1 < x0 || z1 < z0 ? 0 : int64_t(x1 - x0 + 1) * (z1 - z0 + 1); }
};

class SpatialGrid {
public:
    // Each bucket starts with room for `bucketRoom` items, so walkers crossing
    // into new cells seldom grow one mid-game.
    explicit SpatialGrid(float cellSize = 4.0f, int bucketBits = 12, size_t bucketRoom = 8);

    float cellSize() const { return m_cell; }
    int Cell(float v) const { return int(std::floor(v * m_inv)); }
    CellRect CellsOf(const Aabb& box) const;

    void Insert(uint32_t item, const CellRect& r);
    void Remove(uint32_t item, const CellRect& r);
    const std::vector<uint32_t>& Bucket(int cx, int cz) const { return m_buckets[Hash(cx, cz)]; }
    // Room every bucket has without allocating: that of the fullest bucket
    // so far (at least the room it started with).
    size_t room() const { return m_room; }
    void Clear();

private:
    size_t Hash(int cx, int cz) const {
        const uint32_t h = uint32_t(cx) * 73856093u ^ uint32_t(cz) * 19349663u;
        return (h ^ (h >> 13)) & m_mask;
    }
    void Widen(size_t need);

    float m_cell;
    float m_inv;
    size_t m_mask;
    size_t m_room = 8;
    std::vector<std::vector<uint32_t>> m_buckets;
};

}  // namespace engine
