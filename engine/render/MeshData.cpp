/*
 * Measures and checks mesh arrays by scanning them, without changing them.
 */
#include "engine/render/MeshData.h"

#include <algorithm>

namespace engine {

Bounds MeshData::ComputeBounds() const {
    Bounds b;
    if (positions.empty()) return b;
    // Starting from a real point keeps the origin out of the box: points at x = 5 and 7 give 5..7,
    // not 0..7.
    b.min = b.max = positions[0];
    for (const Vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

bool MeshData::IsValid() const {
    const size_t n = positions.size();
    if (n == 0 || indices.empty() || indices.size() % 3 != 0) return false;
    if (normals.size() != n || uvs.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

}  // namespace engine
