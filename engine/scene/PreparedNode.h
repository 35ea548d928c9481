// A template's JSON tree read once into what building an object from each
// node needs: its own fields taken out of the tree and each component's
// factory looked up, so building many copies does not search the tree by
// key for every copy. Building from it makes exactly the objects, components
// and values that reading the tree would; components still read their own
// properties from the tree.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// An "[x, y, z]" entry. Read as json::GetVec3 reads it: when it is an array
// of three or more, each number given replaces the fallback's coordinate.
struct PreparedVec3 {
    bool given = false;  // the key is there, whatever its value
    bool usable = false;
    bool has[3] = {};
    float value[3] = {};
    Vec3 Or(Vec3 fallback) const;
};

struct PreparedComponent {
    std::string type;
    ComponentRegistry::Factory factory = nullptr;  // null: an unknown type
    const nlohmann::json* props = nullptr;
    std::optional<bool> enabled;
};

struct PreparedNode {
    const nlohmann::json* source = nullptr;  // the node itself
    bool isObject = false;
    std::optional<std::string> instance;  // a nested template's path
    std::string objectName;               // "object" unless a name is given
    std::optional<std::string> rename;    // "name" given: what it renames to
    std::optional<std::string> tag;
    std::optional<int> layer;
    PreparedVec3 position, rotation, scale;
    std::vector<PreparedComponent> components;
    std::vector<PreparedNode> children;
    std::optional<bool> active;
};

// Reads `node` and its children; `depth` is the node's depth in its tree.
// Nodes deeper than building goes keep their own fields but not their children.
PreparedNode Prepare(const nlohmann::json& node, int depth = 0);

}  // namespace engine
