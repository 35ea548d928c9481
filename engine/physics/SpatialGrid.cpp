#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace engine {

SpatialGrid::SpatialGrid(float cellSize, int bucketBits, size_t bucketRoom)
    : m_cell(cellSize), m_inv(1.0f / cellSize), m_mask((size_t(1) << bucketBits) - 1),
      m_buckets(size_t(1) << bucketBits) {
    // Walkers crossing into new cells should not grow buckets mid-game.
    m_room = std::max<size_t>(1, bucketRoom);
    for (auto& b : m_buckets) b.reserve(m_room);
}

// Every bucket gets the room of the fullest one: a crowd that moves on into
// cells it never filled before then finds the room there already, and the
// grid grows a few times early in a level rather than now and then mid-fight.
void SpatialGrid::Widen(size_t need) {
    m_room = std::max(need, m_room * 2);
    for (auto& b : m_buckets) b.reserve(m_room);
}

CellRect SpatialGrid::CellsOf(const Aabb& box) const {
    return {Cell(box.min.x), Cell(box.min.z), Cell(box.max.x), Cell(box.max.z)};
}

void SpatialGrid::Insert(uint32_t item, const CellRect& r) {
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) {
            auto& b = m_buckets[Hash(x, z)];
            // Two cells of one item can share a bucket; list it once.
            if (std::find(b.begin(), b.end(), item) != b.end()) continue;
            if (b.size() == b.capacity()) Widen(b.size() + 1);
            b.push_back(item);
        }
}

void SpatialGrid::Remove(uint32_t item, const CellRect& r) {
    for (int x = r.x0; x <= r.x1; ++x)
        for (int z = r.z0; z <= r.z1; ++z) {
            auto& b = m_buckets[Hash(x, z)];
            auto it = std::find(b.begin(), b.end(), item);
            if (it != b.end()) {
                *it = b.back();
                b.pop_back();
            }
        }
}

void SpatialGrid::Clear() {
    for (auto& b : m_buckets) b.clear();
}

}  // namespace engine
