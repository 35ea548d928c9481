#include "engine/scene/Template.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Template::Template(std::string path, nlohmann::json root)
    : m_path(std::move(path)), m_root(std::make_shared<nlohmann::json>(std::move(root))) {}

namespace Templates {
namespace {

std::unordered_map<std::string, std::unique_ptr<Template>>& Cache() {
    static std::unordered_map<std::string, std::unique_ptr<Template>> cache;
    return cache;
}
// Paths known to be missing, so a pool asking every frame logs once.
std::unordered_map<std::string, bool>& Missing() {
    static std::unordered_map<std::string, bool> missing;
    return missing;
}

void ApplyTransform(SceneObject& obj, const nlohmann::json& node) {
    Transform& t = obj.transform();
    t.SetLocalPosition(json::GetVec3(node, "position", t.localPosition()));
    if (node.contains("rotation")) t.SetLocalEulerAngles(json::GetVec3(node, "rotation"));
    t.SetLocalScale(json::GetVec3(node, "scale", t.localScale()));
}

void BuildNode(const std::shared_ptr<nlohmann::json>& doc, const nlohmann::json& node, SceneObject* parent,
               LoadContext& ctx, SceneObject** outRoot, int depth);

void BuildInto(SceneObject* obj, const std::shared_ptr<nlohmann::json>& doc, const nlohmann::json& node,
               LoadContext& ctx, int depth) {
    if (node.contains("tag")) obj->SetTag(json::GetString(node, "tag"));
    if (node.contains("layer")) obj->SetLayer(json::GetInt(node, "layer"));
    ApplyTransform(*obj, node);
    if (!obj->buildSource().node) obj->SetBuildSource({doc, &node, ctx.resourcePath()});

    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const auto& props : *it) {
            ctx.SetSelf(obj);
            const std::string type = json::GetString(props, "type");
            ComponentRegistry::Factory factory = ComponentRegistry::Find(type);
            if (!factory) {
                ctx.Error("unknown component type \"" + type + "\"");
                continue;
            }
            Component* c = obj->Attach(factory());
            if (props.contains("enabled")) c->SetEnabled(json::GetBool(props, "enabled", true));
            c->Load(props, ctx);
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) BuildNode(doc, child, obj, ctx, nullptr, depth + 1);
    // Active last, so children inherit the final state once building ends.
    if (node.contains("active")) obj->SetActive(json::GetBool(node, "active", true));
}

void BuildNode(const std::shared_ptr<nlohmann::json>& doc, const nlohmann::json& node, SceneObject* parent,
               LoadContext& ctx, SceneObject** outRoot, int depth) {
    if (!node.is_object()) {
        ctx.Error("object entry is not a JSON object");
        return;
    }
    if (depth > 64) {
        ctx.Error("objects nested too deeply (a template including itself?)");
        return;
    }
    if (auto inst = node.find("instance"); inst != node.end() && inst->is_string()) {
        Template* nested = Load(inst->get<std::string>());
        if (!nested) {
            ctx.Error("nested template \"" + inst->get<std::string>() + "\" not found");
            return;
        }
        SceneObject* sub = World::Get().CreateObject(json::GetString(nested->root(), "name", "object"), parent, true);
        if (depth == 0 && !ctx.root()) ctx.SetRoot(sub);
        LoadContext nestedCtx(nested->path(), sub);
        BuildInto(sub, nested->document(), nested->root(), nestedCtx, depth + 1);
        nestedCtx.RunResolves();
        if (node.contains("name")) sub->SetName(json::GetString(node, "name"));
        BuildInto(sub, doc, node, ctx, depth);  // overrides: placement, tag, extra parts
        if (outRoot) *outRoot = sub;
        return;
    }
    SceneObject* obj = World::Get().CreateObject(json::GetString(node, "name", "object"), parent, true);
    if (outRoot) *outRoot = obj;
    if (depth == 0 && !ctx.root()) ctx.SetRoot(obj);
    BuildInto(obj, doc, node, ctx, depth);
}

}  // namespace

Template* Load(std::string_view pathView) {
    std::string path(pathView);
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    if (Missing().count(path)) return nullptr;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Missing()[path] = true;
        return nullptr;
    }
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error(path + ": not a valid object template (JSON parse failed or top level is not an object)");
        Missing()[path] = true;
        return nullptr;
    }
    auto tpl = std::make_unique<Template>(path, std::move(root));
    Template* raw = tpl.get();
    cache.emplace(path, std::move(tpl));
    return raw;
}

void ClearCache() {
    Cache().clear();
    Missing().clear();
}

SceneObject* Build(const std::shared_ptr<nlohmann::json>& document, const nlohmann::json& node,
                   const std::string& sourceName, SceneObject* parent) {
    LoadContext ctx(sourceName, nullptr);
    SceneObject* root = nullptr;
    BuildNode(document, node, parent, ctx, &root, 0);
    if (!root) return nullptr;
    ctx.RunResolves();
    World::Get().EndBuild(root);
    return root;
}

SceneObject* Instantiate(Template& tpl, SceneObject* parent) {
    return Build(tpl.document(), tpl.root(), tpl.path(), parent);
}

SceneObject* Instantiate(Template& tpl, const Vec3& position, const Vec3& eulerDegrees, SceneObject* parent) {
    LoadContext ctx(tpl.path(), nullptr);
    SceneObject* root = nullptr;
    BuildNode(tpl.document(), tpl.root(), parent, ctx, &root, 0);
    if (!root) return nullptr;
    root->transform().SetPosition(position);
    root->transform().SetRotation(QuatFromEuler(eulerDegrees));
    ctx.RunResolves();
    World::Get().EndBuild(root);
    return root;
}

SceneObject* Instantiate(std::string_view path, SceneObject* parent) {
    Template* tpl = Load(path);
    return tpl ? Instantiate(*tpl, parent) : nullptr;
}

SceneObject* Clone(const SceneObject& original, SceneObject* parent) {
    const SceneObject::BuildSource src = original.buildSource();
    if (!src.node) {
        Log::Error("cannot copy \"" + original.name() + "\": it was not built from a file");
        return nullptr;
    }
    SceneObject* copy = Build(src.document, *src.node, src.name, parent);
    if (copy) copy->SetName(original.name());
    return copy;
}

}  // namespace Templates
}  // namespace engine
