/*
 * Appends transformed copies of pieces to one growing MeshData, shifting each piece's indices past
 * the vertices already there, until Build moves the result out.
 */
#include "engine/render/MeshBuilder.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

void MeshBuilder::Reserve(size_t vertices, size_t indices) {
    m_data.positions.reserve(vertices);
    m_data.normals.reserve(vertices);
    m_data.uvs.reserve(vertices);
    m_data.colors.reserve(vertices);
    m_data.indices.reserve(indices);
}

MeshBuilder& MeshBuilder::Add(const MeshData& piece, const Mat4& transform, const Vec4& color) {
    // An invalid piece is skipped whole, so the merged arrays stay the same length.
    if (!piece.IsValid()) return *this;
    const uint32_t base = uint32_t(m_data.positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
    // the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    for (size_t i = 0; i < piece.positions.size(); ++i) {
        m_data.positions.push_back(Vec3(transform * Vec4(piece.positions[i], 1)));
        m_data.normals.push_back(Normalized(normalMatrix * piece.normals[i]));
        m_data.uvs.push_back(piece.uvs[i]);
        // A colour is written even for pieces without any, so colours match positions one to one.
        m_data.colors.push_back(piece.hasColors() ? piece.colors[i] * color : color);
    }
    // A mirroring transform turns the winding inside out; undo that.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t t = 0; t + 2 < piece.indices.size(); t += 3) {
        uint32_t a = piece.indices[t], b = piece.indices[t + 1], c = piece.indices[t + 2];
        if (mirrored) std::swap(b, c);
        m_data.indices.insert(m_data.indices.end(), {base + a, base + b, base + c});
    }
    return *this;
}

MeshData MeshBuilder::Build() {
    MeshData out = std::move(m_data);
    // Moved-from vectors have unspecified contents, so a fresh value guarantees the empty start.
    m_data = MeshData{};
    return out;
}

}  // namespace engine
