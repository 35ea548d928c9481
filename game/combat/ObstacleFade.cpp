#include "game/combat/ObstacleFade.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/framework/BaseObj.h"

namespace ObstacleFade {
namespace {

// Heights on the hero that must stay in sight: knees, chest, head.
constexpr float kSightHeights[] = {0.4f, 1.1f, 1.8f};

struct Part {
    engine::ComponentRef<engine::MeshRenderer> renderer;
    std::shared_ptr<engine::Material> shown;  // the material it came with
    engine::Vec3 boxMin{0}, boxMax{0};        // world box, fixed: the map does not move
    float baseAlpha = 1;
    float alpha = 1;
};

struct State {
    engine::ObjectRef root;
    std::vector<Part> parts;
    // One see-through twin per shown material, so faded parts still batch.
    std::map<const engine::Material*, std::shared_ptr<engine::Material>> twins;
};
State& S() {
    static State s;
    return s;
}

void WorldBox(engine::MeshRenderer& r, engine::Vec3& lo, engine::Vec3& hi) {
    engine::Vec3 bmin(-0.5f), bmax(0.5f);  // the library's shapes are unit sized
    if (const engine::Mesh* m = r.ResolveMesh()) {
        bmin = m->bounds().min;
        bmax = m->bounds().max;
    }
    const engine::Mat4 world = r.MeshMatrix();
    lo = engine::Vec3(1e30f);
    hi = engine::Vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 c((i & 1) ? bmax.x : bmin.x, (i & 2) ? bmax.y : bmin.y, (i & 4) ? bmax.z : bmin.z);
        const engine::Vec3 w = engine::Vec3(world * engine::Vec4(c, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
}

void CollectParts(engine::SceneObject* o, bool underObstacle, std::vector<Part>& out) {
    if (!o) return;
    const bool obstacle = underObstacle || o->CompareTag(ObjTag::Collide);
    if (obstacle)
        if (auto* r = o->GetComponent<engine::MeshRenderer>(); r && r->material() &&
                                                               r->material()->blend == engine::BlendMode::Opaque) {
            Part p;
            p.renderer = r;
            p.shown = r->material();
            p.baseAlpha = p.alpha = r->tint.w;
            WorldBox(*r, p.boxMin, p.boxMax);
            out.push_back(std::move(p));
        }
    for (engine::SceneObject* c : o->children()) CollectParts(c, obstacle, out);
}

const std::shared_ptr<engine::Material>& TwinOf(const std::shared_ptr<engine::Material>& shown) {
    auto& twin = S().twins[shown.get()];
    if (!twin) {
        twin = std::make_shared<engine::Material>(*shown);
        twin->blend = engine::BlendMode::Alpha;
        twin->litWhenBlended = true;
    }
    return twin;
}

void Apply(Part& p) {
    engine::MeshRenderer* r = p.renderer.Get();
    if (!r) return;
    const bool faded = p.alpha < 0.999f;
    r->tint.w = faded ? p.baseAlpha * p.alpha : p.baseAlpha;
    r->SetMaterial(faded ? TwinOf(p.shown) : p.shown);
}

}  // namespace

bool Hides(const engine::Vec3& eye, const engine::Vec3& target, const engine::Vec3& boxMin, const engine::Vec3& boxMax) {
    if (glm::all(glm::greaterThanEqual(target, boxMin)) && glm::all(glm::lessThanEqual(target, boxMax))) return false;
    // Slab test on the segment eye -> target.
    const engine::Vec3 d = target - eye;
    float t0 = 0, t1 = 1;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-6f) {
            if (eye[a] < boxMin[a] || eye[a] > boxMax[a]) return false;
            continue;
        }
        float ta = (boxMin[a] - eye[a]) / d[a], tb = (boxMax[a] - eye[a]) / d[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

void Step(engine::SceneObject* root, const engine::Vec3& eye, const engine::Vec3& hero, float dt) {
    State& s = S();
    if (!root) return;
    if (s.root.Get() != root) {
        Clear();
        s.root = root->ref();
        CollectParts(root, false, s.parts);
        // The faded copies are made with the level, not the first time the
        // hero walks behind a wall mid-fight.
        for (const Part& p : s.parts) TwinOf(p.shown);
    }
    const float rate = dt / kFadeSeconds * (1 - kHiddenAlpha);
    // Every sight line lies inside this box, so a part clear of it hides
    // nothing: most of a map is settled by six comparisons.
    engine::Vec3 sightLo = eye, sightHi = eye;
    for (float h : kSightHeights) {
        sightLo = glm::min(sightLo, hero + engine::Vec3(0, h, 0));
        sightHi = glm::max(sightHi, hero + engine::Vec3(0, h, 0));
    }
    for (Part& p : s.parts) {
        const bool clear = glm::any(glm::lessThan(p.boxMax, sightLo)) || glm::any(glm::greaterThan(p.boxMin, sightHi));
        bool hides = false;
        if (!clear)
            for (float h : kSightHeights)
                if (Hides(eye, hero + engine::Vec3(0, h, 0), p.boxMin, p.boxMax)) {
                    hides = true;
                    break;
                }
        const float target = hides ? kHiddenAlpha : 1.0f;
        // A settled part needs no look-up of its renderer.
        if (p.alpha == target || !p.renderer.Get()) continue;
        p.alpha = p.alpha < target ? std::min(target, p.alpha + rate) : std::max(target, p.alpha - rate);
        Apply(p);
    }
}

size_t FadedCount() {
    return size_t(std::count_if(S().parts.begin(), S().parts.end(), [](const Part& p) { return p.alpha < 0.999f; }));
}

void Clear() {
    State& s = S();
    // Parts still on show get their own look back.
    for (Part& p : s.parts) {
        if (p.alpha >= 0.999f) continue;
        p.alpha = 1;
        Apply(p);
    }
    s.parts.clear();
    s.twins.clear();
    s.root = {};
}

}  // namespace ObstacleFade
