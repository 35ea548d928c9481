// Merges many placed pieces of geometry into one mesh, baking each piece's
// transform and colour into its vertices: a map's hundreds of boxes become
// one draw per material. CPU only; the result is uploaded like any mesh.
#pragma once
#include "engine/render/MeshData.h"

namespace engine {

class MeshBuilder {
public:
    void Reserve(size_t vertices, size_t indices);
    // Appends `piece` placed by `transform`, tinted `color` (multiplied into
    // the piece's own vertex colours, if any).
    MeshBuilder& Add(const MeshData& piece, const Mat4& transform, const Vec4& color = Vec4(1));
    size_t vertexCount() const { return m_data.positions.size(); }
    bool empty() const { return m_data.positions.empty(); }
    // Hands the merged data over and starts again empty.
    MeshData Build();

private:
    MeshData m_data;
};

}  // namespace engine
