// Procedural low-poly meshes, each centred on the origin and sized to fit a
// unit cube (the capsule is two units tall), so a transform's scale is the
// object's size. Pure CPU data; nothing here touches GL.
#pragma once
#include <optional>
#include <string_view>

#include "engine/render/MeshData.h"

namespace engine::Primitives {

MeshData Box(const Vec3& size = Vec3(1));
// Flat on x/z, facing +y.
MeshData Plane(const Vec2& size = Vec2(1), int subdivisions = 1);
// Flat on x/y, facing -z: toward a camera that looks along +z (billboards).
MeshData Quad(const Vec2& size = Vec2(1));
MeshData Cylinder(int segments = 12);
// Base of radius 0.5 at y = -0.5, apex at y = +0.5.
MeshData Cone(int segments = 12);
MeshData Sphere(int segments = 12, int rings = 8);
// Radius 0.5, total height 2.
MeshData Capsule(int segments = 12, int rings = 4);

// "box", "plane", "quad", "cylinder", "cone", "sphere", "capsule".
std::optional<MeshData> ByName(std::string_view name);

}  // namespace engine::Primitives
