// Scene component that draws a mesh with a material at its object's place.
// The mesh is a library name ("box", "cylinder", a registered map mesh) and
// the material comes from a shared cache keyed by its properties, so equal
// renderers batch into one draw; per-object colour changes go in `tint` and
// `glow`. Owns nothing on the GPU; it never draws by itself.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Mesh;

class MeshRenderer : public Component {
public:
    std::string meshName = "box";
    std::string texturePath;  // resource path, "" for none
    Vec3 size{1};             // local scale of the mesh inside the object
    Vec3 offset{0};           // local position of the mesh inside the object
    Vec4 tint{1};
    Vec3 glow{0};

    void Load(const nlohmann::json& props, LoadContext& ctx) override;

    // The shared material (equal descriptions share one).
    const std::shared_ptr<Material>& material() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    // A private copy for changes that must not reach other renderers.
    Material& instanceMaterial();
    // The material shared by every renderer with this description.
    static std::shared_ptr<Material> SharedMaterial(const Material& description, const std::string& texturePath);

    void SetMeshName(std::string name) {
        meshName = std::move(name);
        m_mesh = nullptr;
    }
    // Direct mesh, overriding the name (e.g. a mesh owned by the caller).
    void SetMesh(const Mesh* mesh) { m_directMesh = mesh; }
    // Resolves the mesh and texture on first use; null when unavailable.
    const Mesh* ResolveMesh();
    Mat4 MeshMatrix() const;

private:
    static const std::shared_ptr<Material>& DefaultMaterial();

    std::shared_ptr<Material> m_material = DefaultMaterial();
    const Mesh* m_mesh = nullptr;
    const Mesh* m_directMesh = nullptr;
    uint64_t m_generation = 0;
    bool m_private = false;
};

}  // namespace engine
