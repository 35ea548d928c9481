/*
 * Turns JSON object trees into scene objects. Load parses a template file once and caches it, the
 * JSON is turned into prepared nodes, and BuildTree walks these: BuildNode makes an object,
 * BuildInto fills it in and goes on to its children. The context's resolves run once the tree
 * exists, and EndBuild comes last. An entry naming another template builds that one first, then
 * applies itself on top. Built objects remember their document and node, which Clone builds from.
 */
#include "engine/scene/Template.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/PreparedNode.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Template::Template(std::string path, nlohmann::json root)
    : m_path(std::move(path)), m_root(std::make_shared<nlohmann::json>(std::move(root))) {}

Template::~Template() = default;

nlohmann::json& Template::root() {
    // The caller may change the JSON through the returned reference, so the prepared nodes are
    // dropped. Edits must be finished before prepared() runs again; later ones need a new call to
    // root().
    m_prepared.reset();
    return *m_root;
}

std::shared_ptr<const PreparedNode> Template::prepared() {
    // Prepared components carry their factories, so a new registry generation calls for preparing
    // again.
    if (!m_prepared || m_preparedGeneration != ComponentRegistry::Generation()) {
        m_prepared = std::make_shared<const PreparedNode>(Prepare(*m_root));
        m_preparedGeneration = ComponentRegistry::Generation();
    }
    return m_prepared;
}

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

void ApplyTransform(SceneObject& obj, const PreparedNode& node) {
    Transform& t = obj.transform();
    t.SetLocalPosition(node.position.Or(t.localPosition()));
    // A rotation that isn't given leaves the current one untouched. This matters in the second
    // pass over a nested template, where fields left out keep the template's own placement.
    if (node.rotation.given) t.SetLocalEulerAngles(node.rotation.Or(Vec3(0)));
    t.SetLocalScale(node.scale.Or(t.localScale()));
}

void BuildNode(const std::shared_ptr<nlohmann::json>& doc, const PreparedNode& node, SceneObject* parent,
               LoadContext& ctx, SceneObject** outRoot, int depth);

void BuildInto(SceneObject* obj, const std::shared_ptr<nlohmann::json>& doc, const PreparedNode& node,
               LoadContext& ctx, int depth) {
    if (node.tag) obj->SetTag(*node.tag);
    if (node.layer) obj->SetLayer(*node.layer);
    ApplyTransform(*obj, node);
    if (!obj->buildSource().node) obj->SetBuildSource({doc, node.source, ctx.resourcePath()});

    for (const PreparedComponent& part : node.components) {
        ctx.SetSelf(obj);
        if (!part.factory) {
            ctx.Error("unknown component type \"" + part.type + "\"");
            continue;
        }
        Component* c = obj->Attach(part.factory());
        // Attach runs no hooks while the object is being built, so the enabled flag and the loaded
        // properties are in place before OnCreate.
        if (part.enabled) c->SetEnabled(*part.enabled);
        c->Load(*part.props, ctx);
    }
    for (const PreparedNode& child : node.children) BuildNode(doc, child, obj, ctx, nullptr, depth + 1);
    // Active last, so children inherit the final state once building ends.
    if (node.active) obj->SetActive(*node.active);
}

void BuildNode(const std::shared_ptr<nlohmann::json>& doc, const PreparedNode& node, SceneObject* parent,
               LoadContext& ctx, SceneObject** outRoot, int depth) {
    if (!node.isObject) {
        ctx.Error("object entry is not a JSON object");
        return;
    }
    // Depth 64 still builds, 65 doesn't. An instance adds a level of its own: a template with
    // itself as a child comes in at depth 1, then 3, and so on up to 63, and is refused at 65.
    if (depth > 64) {
        ctx.Error("objects nested too deeply (a template including itself?)");
        return;
    }
    if (node.instance) {
        Template* nested = Load(*node.instance);
        if (!nested) {
            ctx.Error("nested template \"" + *node.instance + "\" not found");
            return;
        }
        // Holding the shared pointer keeps these nodes alive if something loaded during the build
        // makes the template prepare anew.
        const std::shared_ptr<const PreparedNode> held = nested->prepared();
        const PreparedNode& inner = *held;
        SceneObject* sub = World::Get().CreateObject(inner.objectName, parent, true);
        if (depth == 0 && !ctx.root()) ctx.SetRoot(sub);
        // The nested template gets its own context with sub as root, and its resolves run before
        // the rename and the overrides change the object.
        LoadContext nestedCtx(nested->path(), sub);
        BuildInto(sub, nested->document(), inner, nestedCtx, depth + 1);
        nestedCtx.RunResolves();
        if (node.rename) sub->SetName(*node.rename);
        BuildInto(sub, doc, node, ctx, depth);  // overrides: placement, tag, extra parts
        if (outRoot) *outRoot = sub;
        return;
    }
    SceneObject* obj = World::Get().CreateObject(node.objectName, parent, true);
    if (outRoot) *outRoot = obj;
    if (depth == 0 && !ctx.root()) ctx.SetRoot(obj);
    BuildInto(obj, doc, node, ctx, depth);
}

// The whole build of one tree; a placement given is the root's world one.
SceneObject* BuildTree(const std::shared_ptr<nlohmann::json>& doc, const PreparedNode& node,
                       const std::string& sourceName, SceneObject* parent, const Vec3* position,
                       const Vec3* eulerDegrees) {
    LoadContext ctx(sourceName, nullptr);
    SceneObject* root = nullptr;
    BuildNode(doc, node, parent, ctx, &root, 0);
    if (!root) return nullptr;
    // A given placement has to follow BuildNode, which applies the file's own, and comes before
    // EndBuild so that waiting hooks find the root in place.
    if (position) root->transform().SetPosition(*position);
    if (eulerDegrees) root->transform().SetRotation(QuatFromEuler(*eulerDegrees));
    ctx.RunResolves();
    World::Get().EndBuild(root);
    return root;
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
    // Pointers returned by Load die here. Objects already built share ownership of their document,
    // so Clone still works for them.
    Cache().clear();
    Missing().clear();
}

SceneObject* Build(const std::shared_ptr<nlohmann::json>& document, const nlohmann::json& node,
                   const std::string& sourceName, SceneObject* parent) {
    return BuildTree(document, Prepare(node), sourceName, parent, nullptr, nullptr);
}

SceneObject* Instantiate(Template& tpl, SceneObject* parent) {
    // The temporary shared pointer from prepared() lives until the whole call returns, so the
    // nodes outlast the build.
    return BuildTree(tpl.document(), *tpl.prepared(), tpl.path(), parent, nullptr, nullptr);
}

SceneObject* Instantiate(Template& tpl, const Vec3& position, const Vec3& eulerDegrees, SceneObject* parent) {
    return BuildTree(tpl.document(), *tpl.prepared(), tpl.path(), parent, &position, &eulerDegrees);
}

SceneObject* Instantiate(std::string_view path, SceneObject* parent) {
    Template* tpl = Load(path);
    return tpl ? Instantiate(*tpl, parent) : nullptr;
}

SceneObject* Clone(const SceneObject& original, SceneObject* parent) {
    // The copy is rebuilt from the file data, so of the changes made since, just the name is
    // carried over. Taking src by value keeps the document alive through the build.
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
