// Named GPU meshes and textures shared by every renderer: the built-in
// primitives ("box", "cylinder", ...) made on first use, meshes registered
// by name (a map's merged geometry), and textures by resource path. Owns
// what it holds; Clear() must run while the GL context is still alive.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Mesh;
class Texture;

namespace MeshLibrary {
// Null when the name is neither registered nor a built-in shape, or when
// there is no GL context to build it in.
const Mesh* Get(std::string_view name);
// Replaces any mesh of that name; null removes it.
void Register(const std::string& name, std::unique_ptr<Mesh> mesh);
void Clear();
}  // namespace MeshLibrary

namespace TextureLibrary {
// "tex/wall" is content/tex/wall.png. Null (one log line, once) when missing.
const Texture* Get(std::string_view path);
void Clear();
}  // namespace TextureLibrary

// Bumped whenever a held mesh or texture may have gone away, so users that
// cache pointers know to look them up again.
uint64_t LibraryGeneration();

// Set by the renderer while it has a live context; the libraries build
// nothing without one.
namespace RenderContext {
bool Available();
void SetAvailable(bool on);
}  // namespace RenderContext

}  // namespace engine
