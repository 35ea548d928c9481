// Object templates: JSON object trees loaded by resource path ("prefab/X" is
// content/prefab/X.json), cached, and instantiated into the world. A child
// node may be {"instance": "props/car", ...overrides} to nest another
// template. Missing or broken files yield nullptr with one log line.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
struct PreparedNode;

class Template {
public:
    Template(std::string path, nlohmann::json root);
    ~Template();
    const std::string& path() const { return m_path; }
    // Mutable on purpose: instances built after this call see the changes
    // made through it (take it again for changes after a later build).
    nlohmann::json& root();
    const std::shared_ptr<nlohmann::json>& document() const { return m_root; }
    // The tree read for building, read again after root() or when new
    // component types were registered. Shared, so a build holds on to the
    // form it walks even if a part being built changes the template.
    std::shared_ptr<const PreparedNode> prepared();

private:
    std::string m_path;
    std::shared_ptr<nlohmann::json> m_root;
    std::shared_ptr<const PreparedNode> m_prepared;
    uint64_t m_preparedGeneration = 0;
};

namespace Templates {
// Cached; nullptr when the resource is missing or is not an object tree.
Template* Load(std::string_view path);
void ClearCache();

// Builds the tree under `parent` (null = a root). With a position and
// rotation given they are the new object's world placement. Every object
// of the tree exists before any creation hook runs.
SceneObject* Instantiate(Template& tpl, SceneObject* parent = nullptr);
SceneObject* Instantiate(Template& tpl, const Vec3& position, const Vec3& eulerDegrees,
                         SceneObject* parent);
// By path: nullptr when the template is missing.
SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);
// Builds a fresh copy of an object that came from a template or scene file,
// from the data it was built from (changes made at run time are not copied).
SceneObject* Clone(const SceneObject& original, SceneObject* parent);
// Builds a tree from JSON data; `sourceName` names it in error messages.
SceneObject* Build(const std::shared_ptr<nlohmann::json>& document, const nlohmann::json& node,
                   const std::string& sourceName, SceneObject* parent);
}  // namespace Templates

}  // namespace engine
