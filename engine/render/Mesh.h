// A mesh on the GPU: vertex and index buffers in one vertex array, with the
// per-instance attribute slots the renderer fills. Owns its GL objects;
// needs a current GL context to be created and destroyed.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/MeshData.h"

namespace engine {

// Attribute slots shared by the mesh layout and every shader.
namespace VertexSlot {
constexpr uint32_t Position = 0, Normal = 1, Uv = 2, Color = 3;
constexpr uint32_t InstanceMatrix = 4;  // four slots: 4..7
constexpr uint32_t InstanceTint = 8, InstanceGlow = 9;
}  // namespace VertexSlot

class Mesh {
public:
    // Null (with one log line) for invalid data.
    static std::unique_ptr<Mesh> Create(const MeshData& data);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    uint32_t vertexArray() const { return m_vao; }
    uint32_t indexCount() const { return m_indexCount; }
    bool hasColors() const { return m_hasColors; }
    const Bounds& bounds() const { return m_bounds; }
    // Radius of a sphere around bounds().center() holding the whole mesh.
    float boundingRadius() const { return m_radius; }

private:
    Mesh() = default;
    uint32_t m_vao = 0, m_vbo = 0, m_ibo = 0;
    uint32_t m_indexCount = 0;
    bool m_hasColors = false;
    Bounds m_bounds;
    float m_radius = 0;
};

}  // namespace engine
