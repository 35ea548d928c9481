/*
 * Checks the built-in shapes, the validity test for mesh data, and the builder that merges placed
 * pieces into one mesh. Two helpers do the geometric work: one counts triangles whose winding
 * disagrees with their normals, the other measures the enclosed volume. Together they catch
 * inside-out or missing faces without comparing vertex lists, so a shape may change its
 * tessellation within the tolerances.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {
// Every triangle's winding must agree with its vertex normals (outward).
int MiswoundTriangles(const MeshData& m) {
    int bad = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // The index order sets the direction: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and
        // swapping the last two gives (0,0,-1).
        Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (glm::length(face) < 1e-9f) {
            ++bad;  // degenerate triangles are faults too
            continue;
        }
        // Left unnormalised, since only the sign of the dot product matters.
        Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        if (glm::dot(face, n) <= 0) ++bad;
    }
    return bad;
}

// Signed volume by the divergence theorem: positive for a closed, outward
// wound surface.
float Volume(const MeshData& m) {
    // Each triangle forms a tetrahedron with the origin, with signed volume a . (b x c) / 6. Parts
    // outside a closed surface cancel, so the origin may lie anywhere. An open surface gives no
    // meaningful volume. The sum is kept in double to limit rounding.
    double v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3& a = m.positions[m.indices[t]];
        const Vec3& b = m.positions[m.indices[t + 1]];
        const Vec3& c = m.positions[m.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return float(v);
}
}  // namespace

TEST(Primitives, NamedShapesAreValidOutwardAndUnitSized) {
    // Volumes are those of the ideal shapes with radius 0.5: cylinder pi/4 = 0.785, cone pi/12 =
    // 0.262, sphere pi/6 = 0.524. The capsule is 2 tall, a cylinder of height 1 plus a sphere:
    // 0.785 + 0.524 = 1.309. The tolerances leave room for flat facets, which enclose less than
    // the curve.
    struct Case {
        const char* name;
        Vec3 extent;   // expected half size
        float volume;  // 0: open surface
        float volumeTol;
    } cases[] = {
        {"box", Vec3(0.5f), 1.f, 1e-4f},
        {"plane", Vec3(0.5f, 0, 0.5f), 0, 0},
        {"quad", Vec3(0.5f, 0.5f, 0), 0, 0},
        {"cylinder", Vec3(0.5f), 0.785f, 0.05f},
        {"cone", Vec3(0.5f), 0.262f, 0.03f},
        {"sphere", Vec3(0.5f), 0.524f, 0.08f},
        {"capsule", Vec3(0.5f, 1, 0.5f), 1.309f, 0.12f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Primitives::ByName(c.name);
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->IsValid());
        EXPECT_EQ(MiswoundTriangles(*m), 0);
        Bounds b = m->ComputeBounds();
        EXPECT_NEAR(glm::distance(b.center(), Vec3(0)), 0, 1e-4);
        EXPECT_NEAR(glm::distance(b.extents(), c.extent), 0, 1e-4);
        for (const Vec3& n : m->normals) EXPECT_NEAR(glm::length(n), 1, 1e-4);
        if (c.volume > 0) {
            EXPECT_NEAR(Volume(*m), c.volume, c.volumeTol);
        }
    }
    EXPECT_FALSE(Primitives::ByName("teapot"));
}

TEST(Primitives, PlaneAndQuadFaceTheirDocumentedWay) {
    for (const Vec3& n : Primitives::Plane(Vec2(4, 2), 3).normals) EXPECT_EQ(n, Vec3(0, 1, 0));
    for (const Vec3& n : Primitives::Quad().normals) EXPECT_EQ(n, Vec3(0, 0, -1));
    // Three divisions per side make 3 * 3 cells of two triangles each, 18 in all.
    EXPECT_EQ(Primitives::Plane(Vec2(1), 3).triangleCount(), 18u);
}

TEST(MeshData, InvalidDataIsRecognised) {
    MeshData ok = Primitives::Box();
    EXPECT_TRUE(ok.IsValid());
    // Each copy breaks one rule of a valid mesh: an index past the last vertex, fewer normals than
    // positions, colours for only some vertices, and an index count that is not a multiple of
    // three.
    MeshData badIndex = ok;
    badIndex.indices[4] = 9999;
    MeshData shortNormals = ok;
    shortNormals.normals.pop_back();
    MeshData partialColors = ok;
    partialColors.colors.resize(3, Vec4(1));
    MeshData ragged = ok;
    ragged.indices.pop_back();
    for (const MeshData* m : {&badIndex, &shortNormals, &partialColors, &ragged}) EXPECT_FALSE(m->IsValid());
    EXPECT_FALSE(MeshData{}.IsValid());
}

TEST(MeshBuilder, MergesPlacedPiecesWithTheirColours) {
    MeshBuilder b;
    const MeshData box = Primitives::Box();
    b.Add(box, glm::translate(Mat4(1), Vec3(10, 0, 0)), Vec4(1, 0, 0, 1));
    // The scale applies before the move, so this box spans x -1..1, y -2..2 and z 4..6, a volume
    // of 16. The first spans x 9.5..10.5, which gives the bounds below.
    b.Add(box, glm::scale(glm::translate(Mat4(1), Vec3(0, 0, 5)), Vec3(2, 4, 2)), Vec4(0, 1, 0, 1));
    MeshData m = b.Build();
    ASSERT_TRUE(m.IsValid());
    EXPECT_EQ(m.vertexCount(), 2 * box.vertexCount());
    EXPECT_EQ(m.triangleCount(), 2 * box.triangleCount());
    EXPECT_EQ(MiswoundTriangles(m), 0);
    Bounds bb = m.ComputeBounds();
    EXPECT_NEAR(bb.min.x, -1, 1e-5);
    EXPECT_NEAR(bb.max.x, 10.5f, 1e-5);
    EXPECT_NEAR(bb.max.y, 2, 1e-5);
    // First and last vertex show that pieces keep the order they were added in.
    EXPECT_EQ(m.colors.front(), Vec4(1, 0, 0, 1));
    EXPECT_EQ(m.colors.back(), Vec4(0, 1, 0, 1));
    EXPECT_NEAR(Volume(m), 1 + 16, 1e-3);
    EXPECT_TRUE(b.empty()) << "Build hands the data over";
}

TEST(MeshBuilder, MirroredAndRotatedPiecesStayOutward) {
    MeshBuilder b;
    // A scale of -1 on x turns every triangle inside out, so the builder has to reverse the index
    // order for winding and normals to agree again.
    b.Add(Primitives::Cylinder(), glm::scale(Mat4(1), Vec3(-1, 1, 1)));
    b.Add(Primitives::Cone(), glm::rotate(Mat4(1), 1.1f, Normalized(Vec3(1, 2, 3))));
    b.Add(Primitives::Box(), glm::scale(Mat4(1), Vec3(3, 0.2f, 1)));  // non-uniform: normals need the inverse-transpose
    MeshData m = b.Build();
    EXPECT_EQ(MiswoundTriangles(m), 0);
    EXPECT_GT(Volume(m), 0);
}

TEST(MeshBuilder, SkipsBrokenPieces) {
    MeshBuilder b;
    MeshData broken = Primitives::Box();
    // One bad index is enough to reject the whole piece, leaving the builder empty.
    broken.indices[0] = 12345;
    b.Add(broken, Mat4(1));
    EXPECT_TRUE(b.empty());
}
