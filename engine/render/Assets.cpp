/*
 * Two maps own GPU objects by name and hand out raw pointers, filled on the first Get. Register
 * and both Clear functions bump one shared generation, which tells holders of such pointers to
 * look them up again. Adding through Get needs no bump, since it replaces nothing and the objects
 * do not move.
 */
#include "engine/render/Assets.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
bool g_contextAvailable = false;
// Shared by both libraries, so clearing textures also sends mesh users back to look up.
uint64_t g_generation = 1;

// std::less<> lets find take a string_view without building a string on each lookup.
std::map<std::string, std::unique_ptr<Mesh>, std::less<>>& Meshes() {
    static std::map<std::string, std::unique_ptr<Mesh>, std::less<>> meshes;
    return meshes;
}
// Null entries remember a failed load so it is reported once.
std::map<std::string, std::unique_ptr<Texture>, std::less<>>& Textures() {
    static std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures;
    return textures;
}
}  // namespace

uint64_t LibraryGeneration() { return g_generation; }

namespace RenderContext {
bool Available() { return g_contextAvailable; }
void SetAvailable(bool on) { g_contextAvailable = on; }
}  // namespace RenderContext

namespace MeshLibrary {
const Mesh* Get(std::string_view name) {
    auto& meshes = Meshes();
    auto it = meshes.find(name);
    if (it != meshes.end()) return it->second.get();
    if (!g_contextAvailable) return nullptr;
    std::optional<MeshData> data = Primitives::ByName(name);
    // Unknown names are not stored, so Primitives is asked again on each Get until a mesh of that
    // name is registered.
    if (!data) return nullptr;
    auto [pos, inserted] = meshes.emplace(std::string(name), Mesh::Create(*data));
    return pos->second.get();
}

void Register(const std::string& name, std::unique_ptr<Mesh> mesh) {
    // The old mesh, if there is one, is destroyed in this call, so pointers to it end here.
    ++g_generation;
    if (!mesh) Meshes().erase(name);
    else Meshes()[name] = std::move(mesh);
}

void Clear() {
    ++g_generation;
    Meshes().clear();
}
}  // namespace MeshLibrary

namespace TextureLibrary {
const Texture* Get(std::string_view path) {
    auto& textures = Textures();
    auto it = textures.find(path);
    if (it != textures.end()) return it->second.get();
    // Returns before anything is stored, so a lookup made too early is not remembered as a failed
    // load.
    if (!g_contextAvailable) return nullptr;
    std::unique_ptr<Texture> tex;
    std::string file = Resources::ResolvePath(path, ".png");
    if (file.empty()) Log::Error("Texture not found: " + std::string(path));
    else {
        TextureOptions opt;
        opt.repeat = true;
        opt.mipmaps = true;
        tex = Texture::FromFile(file, opt);
    }
    // The key is the path as asked for, not the resolved file: two spellings of one file load it
    // twice.
    auto [pos, inserted] = textures.emplace(std::string(path), std::move(tex));
    return pos->second.get();
}

void Clear() {
    ++g_generation;
    Textures().clear();
}
}  // namespace TextureLibrary

}  // namespace engine
