/*
 * Generates the basic shapes as indexed triangles. The shape functions work out corners or a
 * profile and hand them to shared helpers: AddFace for box sides, AddLathe for round surfaces and
 * AddCap for flat discs. Vertices are appended through AddVertex, which keeps positions, normals
 * and uvs the same length, and triangles go through AddTriangle, which settles the winding.
 * Callers can therefore list corners in either direction, as long as the normal they pass is
 * right. Vertex colours are left empty.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

namespace engine::Primitives {
namespace {
constexpr float kPi = 3.14159265358979f;

uint32_t AddVertex(MeshData& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return uint32_t(m.positions.size() - 1);
}

// Emits a triangle whose winding agrees with the intended outward normal,
// whatever order the corners came in.
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
    // Swapping two corners negates the cross product. For a = (0,0,0), b = (1,0,0), c = (0,0,1) it
    // is (0,-1,0), so with an upward normal b and c are exchanged. Only the sign of the dot
    // product counts, so outward need not be unit length.
    Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A quad with corners p0..p3 going around its edge.
void AddFace(MeshData& m, const Vec3 p[4], const Vec3& normal) {
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    uint32_t i0 = AddVertex(m, p[0], normal, uv[0]);
    uint32_t i1 = AddVertex(m, p[1], normal, uv[1]);
    uint32_t i2 = AddVertex(m, p[2], normal, uv[2]);
    uint32_t i3 = AddVertex(m, p[3], normal, uv[3]);
    // Both triangles share the diagonal p0-p2, which is why the corners must follow the edge and
    // not zigzag.
    AddTriangle(m, i0, i1, i2, normal);
    AddTriangle(m, i0, i2, i3, normal);
}

// Smooth surface of revolution around y from a profile of (radius, y) points
// with their profile normals (nr, ny).
void AddLathe(MeshData& m, const std::vector<Vec4>& profile, int segments) {
    // Indices are offset by what the mesh already holds, so a lathe can be added after other
    // parts.
    const uint32_t base = uint32_t(m.positions.size());
    const int rows = int(profile.size());
    for (int r = 0; r < rows; ++r) {
        // The seam column is stored twice, at s = 0 and s = segments, because its u must be both 0
        // and 1. Twelve segments give 13 columns.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * float(s) / float(segments);
            float ca = std::cos(a), sa = std::sin(a);
            const Vec4& pr = profile[size_t(r)];
            Vec3 p(pr.x * sa, pr.y, pr.x * ca);
            Vec3 n = Normalized(Vec3(pr.z * sa, pr.w, pr.z * ca));
            // v runs from 0 on the first row to 1 on the last, evenly by row and not by height.
            // The division needs at least two rows.
            AddVertex(m, p, n, Vec2(float(s) / float(segments), float(r) / float(rows - 1)));
        }
    }
    const uint32_t stride = uint32_t(segments + 1);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int s = 0; s < segments; ++s) {
            // a and b lie on row r, c and d above them on row r + 1. With 12 segments, r = 1 and s
            // = 2 give base + 15, 16, 28 and 29.
            uint32_t a = base + uint32_t(r) * stride + uint32_t(s);
            uint32_t b = a + 1, c = a + stride, d = c + 1;
            Vec3 outward = m.normals[a] + m.normals[d];
            // Degenerate rows at the poles give zero-area triangles; skip them.
            if (profile[size_t(r)].x > 0) AddTriangle(m, a, b, d, outward);
            // This triangle has its edge c-d on the next row, so it collapses when that row has
            // radius 0. At the cone's apex only a, b, d remains for each segment.
            if (profile[size_t(r + 1)].x > 0) AddTriangle(m, a, d, c, outward);
        }
    }
}

void AddCap(MeshData& m, float y, float radius, int segments, bool up) {
    Vec3 n(0, up ? 1.f : -1.f, 0);
    uint32_t centre = AddVertex(m, Vec3(0, y, 0), n, Vec2(0.5f));
    uint32_t first = uint32_t(m.positions.size());
    // The first rim point is repeated at the end, so first + s + 1 is valid for the last segment
    // without wrapping round.
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * float(s) / float(segments);
        AddVertex(m, Vec3(radius * std::sin(a), y, radius * std::cos(a)), n,
                  Vec2(0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)));
    }
    // This order runs from +z toward +x and already faces up; for a bottom cap AddTriangle
    // reverses it.
    for (int s = 0; s < segments; ++s) AddTriangle(m, centre, first + uint32_t(s), first + uint32_t(s) + 1, n);
}
}  // namespace

MeshData Box(const Vec3& size) {
    MeshData m;
    const Vec3 h = size * 0.5f;
    // One face per axis direction; corners go around the face.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            Vec3 n(0);
            n[axis] = float(sign);
            // The other two axes follow in cyclic order: for axis 1 (y), u is 2 (z) and v is 0
            // (x).
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 p[4];
            const float cu[4] = {-1, 1, 1, -1}, cv[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                p[i][axis] = h[axis] * float(sign);
                p[i][u] = h[u] * cu[i];
                p[i][v] = h[v] * cv[i];
            }
            // Each face gets its own four vertices, 24 in all, so normals stay flat and edges
            // hard.
            AddFace(m, p, n);
        }
    }
    return m;
}

MeshData Plane(const Vec2& size, int subdivisions) {
    MeshData m;
    // Zero or negative subdivisions fall back to one cell. n cells a side need (n + 1) squared
    // vertices: n = 2 gives 9 vertices and 8 triangles.
    const int n = std::max(1, subdivisions);
    const Vec3 up(0, 1, 0);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            float fx = float(x) / float(n), fz = float(z) / float(n);
            AddVertex(m, Vec3((fx - 0.5f) * size.x, 0, (fz - 0.5f) * size.y), up, Vec2(fx, fz));
        }
    const uint32_t stride = uint32_t(n + 1);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            uint32_t a = uint32_t(z) * stride + uint32_t(x);
            AddTriangle(m, a, a + 1, a + stride + 1, up);
            AddTriangle(m, a, a + stride + 1, a + stride, up);
        }
    return m;
}

MeshData Quad(const Vec2& size) {
    MeshData m;
    const Vec3 n(0, 0, -1);
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    uint32_t a = AddVertex(m, Vec3(-hx, -hy, 0), n, Vec2(0, 0));
    uint32_t b = AddVertex(m, Vec3(hx, -hy, 0), n, Vec2(1, 0));
    uint32_t c = AddVertex(m, Vec3(hx, hy, 0), n, Vec2(1, 1));
    uint32_t d = AddVertex(m, Vec3(-hx, hy, 0), n, Vec2(0, 1));
    // Listed this way the corners wind toward +z, so AddTriangle flips both triangles to match n.
    AddTriangle(m, a, b, c, n);
    AddTriangle(m, a, c, d, n);
    return m;
}

MeshData Cylinder(int segments) {
    // Fewer than three segments would enclose no volume.
    segments = std::max(3, segments);
    MeshData m;
    // Hard edge at the rims: the side and the caps keep separate vertices.
    AddLathe(m, {Vec4(0.5f, -0.5f, 1, 0), Vec4(0.5f, 0.5f, 1, 0)}, segments);
    // AddCap uses the same angles and radius as the lathe, so the rims meet without gaps.
    AddCap(m, 0.5f, 0.5f, segments, true);
    AddCap(m, -0.5f, 0.5f, segments, false);
    return m;
}

MeshData Cone(int segments) {
    segments = std::max(3, segments);
    MeshData m;
    // Side normals lean up by the slope (radius 0.5 over height 1).
    AddLathe(m, {Vec4(0.5f, -0.5f, 1, 0.5f), Vec4(0, 0.5f, 1, 0.5f)}, segments);
    // The apex needs no cap. Its row keeps one vertex per column, all at the same point but each
    // with its own side's normal.
    AddCap(m, -0.5f, 0.5f, segments, false);
    return m;
}

MeshData Sphere(int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<Vec4> profile;
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * float(r) / float(rings);  // 0 at the bottom pole
        float nr = std::sin(phi), ny = -std::cos(phi);
        // On a sphere the normal is the position's direction, so one sine and cosine pair serves
        // both, scaled by the radius 0.5 for the position.
        profile.emplace_back(0.5f * nr, 0.5f * ny, nr, ny);
    }
    MeshData m;
    AddLathe(m, profile, segments);
    return m;
}

MeshData Capsule(int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    std::vector<Vec4> profile;
    for (int r = 0; r <= rings; ++r) {  // bottom hemisphere
        float phi = 0.5f * kPi * float(r) / float(rings);
        float nr = std::sin(phi), ny = -std::cos(phi);
        profile.emplace_back(0.5f * nr, -0.5f + 0.5f * ny, nr, ny);
    }
    // Both halves emit a row at their equator, at y = -0.5 and y = 0.5, with the same horizontal
    // normal. The lathe joins those two rows into the straight wall, so no separate cylinder is
    // needed.
    for (int r = 0; r <= rings; ++r) {  // top hemisphere
        float phi = 0.5f * kPi + 0.5f * kPi * float(r) / float(rings);
        float nr = std::sin(phi), ny = -std::cos(phi);
        profile.emplace_back(0.5f * nr, 0.5f + 0.5f * ny, nr, ny);
    }
    MeshData m;
    AddLathe(m, profile, segments);
    return m;
}

// Matches exact lower-case names and builds a new mesh on each call, at the default sizes. An
// unknown name gives an empty optional.
std::optional<MeshData> ByName(std::string_view name) {
    if (name == "box" || name == "cube") return Box();
    if (name == "plane") return Plane(Vec2(1), 1);
    if (name == "quad") return Quad();
    if (name == "cylinder") return Cylinder();
    if (name == "cone") return Cone();
    if (name == "sphere") return Sphere();
    if (name == "capsule") return Capsule();
    return std::nullopt;
}

}  // namespace engine::Primitives
