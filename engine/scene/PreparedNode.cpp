/*
 * Walks a JSON tree depth first and copies each node's own fields into a PreparedNode, looking up
 * component factories on the way. Optional fields are set only when their key is present, so a
 * builder can tell "not given" from a default. Nodes and components keep pointers into the JSON,
 * which must outlive the result and stay unmodified.
 */
#include "engine/scene/PreparedNode.h"

#include "engine/scene/LoadContext.h"

namespace engine {
namespace {

// Building stops below this depth, with an error for each child it meets.
constexpr int kDeepestBuilt = 64;

PreparedVec3 ReadVec3(const nlohmann::json& node, const char* key) {
    PreparedVec3 v;
    auto it = node.find(key);
    if (it == node.end()) return v;
    v.given = true;
    v.usable = it->is_array() && it->size() >= 3;
    if (!v.usable) return v;
    for (int i = 0; i < 3; ++i) {
        const nlohmann::json& x = (*it)[size_t(i)];
        v.has[i] = x.is_number();
        if (v.has[i]) v.value[i] = x.get<float>();
    }
    return v;
}

PreparedComponent ReadComponent(const nlohmann::json& props) {
    PreparedComponent c;
    c.type = json::GetString(props, "type");
    // The factory is fixed here; a type registered later is seen only by preparing again, which
    // ComponentRegistry::Generation can signal.
    c.factory = ComponentRegistry::Find(c.type);
    c.props = &props;
    if (props.contains("enabled")) c.enabled = json::GetBool(props, "enabled", true);
    return c;
}

}  // namespace

Vec3 PreparedVec3::Or(Vec3 fallback) const {
    if (!usable) return fallback;
    for (int i = 0; i < 3; ++i)
        if (has[i]) fallback[i] = value[i];
    return fallback;
}

PreparedNode Prepare(const nlohmann::json& node, int depth) {
    PreparedNode p;
    p.source = &node;
    p.isObject = node.is_object();
    if (!p.isObject) return p;
    if (auto it = node.find("instance"); it != node.end() && it->is_string()) p.instance = it->get<std::string>();
    p.objectName = json::GetString(node, "name", "object");
    // A name that is not a string still counts as given: rename becomes "" while objectName falls
    // back to "object".
    if (node.contains("name")) p.rename = json::GetString(node, "name");
    if (node.contains("tag")) p.tag = json::GetString(node, "tag");
    if (node.contains("layer")) p.layer = json::GetInt(node, "layer");
    p.position = ReadVec3(node, "position");
    p.rotation = ReadVec3(node, "rotation");
    p.scale = ReadVec3(node, "scale");
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        p.components.reserve(it->size());
        for (const auto& props : *it) p.components.push_back(ReadComponent(props));
    }
    // A node at depth 64 still gets its children, at depth 65, but those get none, which also
    // bounds this recursion.
    if (auto it = node.find("children"); it != node.end() && it->is_array() && depth <= kDeepestBuilt) {
        p.children.reserve(it->size());
        for (const auto& child : *it) p.children.push_back(Prepare(child, depth + 1));
    }
    if (node.contains("active")) p.active = json::GetBool(node, "active", true);
    return p;
}

}  // namespace engine
