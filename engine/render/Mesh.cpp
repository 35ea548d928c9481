/*
 * Uploads checked CPU geometry to the GPU and frees it again. Create packs the separate arrays
 * into one interleaved vertex buffer, then records that layout, the instance slots and the index
 * buffer in a vertex array. The index count, bounds and radius are kept beside the GL names, so
 * they can be read without the source data.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/GL.h"

namespace engine {

std::unique_ptr<Mesh> Mesh::Create(const MeshData& data) {
    if (!data.IsValid()) {
        Log::Error("Mesh: invalid mesh data (empty, mismatched arrays or bad indices)");
        return nullptr;
    }
    std::unique_ptr<Mesh> mesh(new Mesh());
    const size_t n = data.positions.size();
    constexpr int kFloats = 12;  // position 3, normal 3, uv 2, colour 4
    std::vector<float> interleaved;
    interleaved.reserve(n * kFloats);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = data.positions[i];
        const Vec3& nn = data.normals[i];
        const Vec2& uv = data.uvs[i];
        // White stands in for missing colours, so the 12-float layout is the same for every mesh.
        const Vec4 c = data.hasColors() ? data.colors[i] : Vec4(1);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.x, c.y, c.z, c.w});
    }
    glGenVertexArrays(1, &mesh->m_vao);
    glGenBuffers(1, &mesh->m_vbo);
    glGenBuffers(1, &mesh->m_ibo);
    glBindVertexArray(mesh->m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->m_vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloats * sizeof(float);
    // glVertexAttribPointer captures the buffer bound at that moment, so m_vbo must still be bound
    // here. Offsets count floats: uv follows 3 + 3 = 6 floats and starts at byte 24 of a 48-byte
    // vertex.
    auto attrib = [&](uint32_t slot, int count, int offsetFloats) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(size_t(offsetFloats) * sizeof(float)));
    };
    attrib(VertexSlot::Position, 3, 0);
    attrib(VertexSlot::Normal, 3, 3);
    attrib(VertexSlot::Uv, 2, 6);
    attrib(VertexSlot::Color, 4, 8);
    // Instance slots step once per instance; the renderer points them at its
    // instance buffer before each draw.
    for (uint32_t s = VertexSlot::InstanceMatrix; s <= VertexSlot::InstanceGlow; ++s) {
        glEnableVertexAttribArray(s);
        glVertexAttribDivisor(s, 1);
    }
    // The vertex array stores this binding, so it has to be made before the array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    mesh->m_indexCount = uint32_t(data.indices.size());
    mesh->m_hasColors = data.hasColors();
    mesh->m_bounds = data.ComputeBounds();
    const Vec3 c = mesh->m_bounds.center();
    // Measured from the box centre to the farthest vertex, which can be tighter than the box's
    // half diagonal. Squared lengths are compared, so one square root is enough.
    float r2 = 0;
    for (const Vec3& p : data.positions) r2 = std::max(r2, glm::dot(p - c, p - c));
    mesh->m_radius = std::sqrt(r2);
    return mesh;
}

Mesh::~Mesh() {
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

}  // namespace engine
