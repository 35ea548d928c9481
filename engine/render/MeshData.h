// Geometry on the CPU side: positions, normals, texture coordinates, optional
// vertex colours and triangle indices. Plain data that builders fill and the
// GPU mesh uploads; it never touches GL.
//
// Triangles wind so that cross(b - a, c - a) points out of the surface; the
// world is left-handed, so the renderer treats clockwise-on-screen as front.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
};

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Vec4> colors;  // empty: the mesh has no vertex colours
    std::vector<uint32_t> indices;

    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    bool hasColors() const { return !colors.empty(); }
    Bounds ComputeBounds() const;
    // True when every array matches the position count and every index is
    // in range; uploads refuse anything else.
    bool IsValid() const;
};

}  // namespace engine
