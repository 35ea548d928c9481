#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <cstdint>
#include <map>

#include "engine/render/Assets.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
BlendMode ParseBlend(const std::string& s, LoadContext& ctx) {
    if (s == "opaque" || s.empty()) return BlendMode::Opaque;
    if (s == "alpha") return BlendMode::Alpha;
    if (s == "additive") return BlendMode::Additive;
    ctx.Error("MeshRenderer: unknown blend \"" + s + "\" (opaque, alpha or additive)");
    return BlendMode::Opaque;
}

// The exact bits of every field: formatting floats as text made building a
// key cost more than the rest of a template's instantiation.
template <class T>
void Append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void KeyOf(std::string& key, const Material& m, const std::string& texturePath) {
    key.clear();
    key.reserve(64 + texturePath.size());
    for (float f : {m.color.x, m.color.y, m.color.z, m.color.w, m.emissive.x, m.emissive.y, m.emissive.z,
                    m.specular, m.shininess})
        Append(key, f);
    Append(key, int32_t(m.blend));
    Append(key, int32_t(m.queue));
    for (bool b : {m.lit, m.castShadows, m.receiveShadows, m.doubleSided, m.fog}) key.push_back(b ? '1' : '0');
    key += texturePath;
}
}  // namespace

const std::shared_ptr<Material>& MeshRenderer::DefaultMaterial() {
    static const std::shared_ptr<Material> plain = SharedMaterial(Material{}, "");
    return plain;
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial(const Material& description, const std::string& texturePath) {
    // Materials live as long as a renderer holds them; the cache keeps them
    // for the process so repeated templates keep batching together.
    static std::map<std::string, std::shared_ptr<Material>> cache;
    // Kept between calls: a key is built for every renderer loaded, and a
    // new string each time was an allocation per renderer.
    static std::string key;
    KeyOf(key, description, texturePath);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto mat = std::make_shared<Material>(description);
    mat->texture = nullptr;  // resolved on first draw, when GL exists
    cache.emplace(key, mat);
    return mat;
}

void MeshRenderer::Load(const nlohmann::json& props, LoadContext& ctx) {
    meshName = json::GetString(props, "mesh", meshName);
    texturePath = json::GetString(props, "texture", "");
    size = json::GetVec3(props, "size", size);
    offset = json::GetVec3(props, "offset", offset);
    tint = json::GetColor(props, "tint", tint);
    glow = json::GetVec3(props, "glow", glow);
    Material m;
    m.color = json::GetColor(props, "color", m.color);
    m.emissive = json::GetVec3(props, "emissive", m.emissive);
    m.blend = ParseBlend(json::GetString(props, "blend", "opaque"), ctx);
    m.lit = json::GetBool(props, "lit", m.blend == BlendMode::Opaque);
    m.castShadows = json::GetBool(props, "castShadows", m.blend == BlendMode::Opaque);
    m.receiveShadows = json::GetBool(props, "receiveShadows", true);
    m.doubleSided = json::GetBool(props, "doubleSided", false);
    m.fog = json::GetBool(props, "fog", true);
    m.specular = json::GetFloat(props, "specular", m.specular);
    m.shininess = json::GetFloat(props, "shininess", m.shininess);
    m.queue = json::GetInt(props, "queue", 0);
    m_material = SharedMaterial(m, texturePath);
    m_private = false;
    m_mesh = nullptr;
    m_generation = 0;
    if (!MeshLibrary::Get(meshName) && RenderContext::Available())
        ctx.Error("MeshRenderer: unknown mesh \"" + meshName + "\"");
}

Material& MeshRenderer::instanceMaterial() {
    if (!m_private) {
        m_material = std::make_shared<Material>(*m_material);
        m_private = true;
    }
    return *m_material;
}

const Mesh* MeshRenderer::ResolveMesh() {
    if (m_directMesh) return m_directMesh;
    const uint64_t gen = LibraryGeneration();
    if (gen != m_generation || !m_mesh) {
        m_mesh = MeshLibrary::Get(meshName);
        if (m_material && !texturePath.empty()) m_material->texture = TextureLibrary::Get(texturePath);
        // Stay unresolved until the library can actually build the mesh.
        if (m_mesh) m_generation = gen;
    }
    return m_mesh;
}

Mat4 MeshRenderer::MeshMatrix() const {
    Mat4 m = transform().localToWorld();
    if (offset != Vec3(0)) m = glm::translate(m, offset);
    if (size != Vec3(1)) m = glm::scale(m, size);
    return m;
}

}  // namespace engine
