#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

std::vector<BoxCollider2D*>& Registry() {
    // Never destroyed, for the same reason as the physics index.
    static auto* list = new std::vector<BoxCollider2D*>();
    return *list;
}

void Unregister(BoxCollider2D* c) {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

// Index path from the root list down to the object.
void PathOf(const SceneObject* obj, std::vector<int>& path) {
    path.clear();
    for (; obj->parent(); obj = obj->parent()) path.push_back(obj->siblingIndex());
    const auto& roots = World::Get().roots();
    path.push_back(int(std::find(roots.begin(), roots.end(), obj) - roots.begin()));
    std::reverse(path.begin(), path.end());
}

// True when a is drawn after b (later in depth-first order).
bool DrawnAfter(const SceneObject* a, const SceneObject* b) {
    thread_local std::vector<int> pa, pb;
    PathOf(a, pa);
    PathOf(b, pb);
    // A child is drawn after its parent, so a longer path with the same
    // prefix is later.
    return std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end());
}

bool InMask(const BoxCollider2D* c, uint32_t mask) {
    return mask == kAllLayers || (LayerBit(c->gameObject()->layer()) & mask) != 0;
}

}  // namespace

BoxCollider2D::~BoxCollider2D() { Unregister(this); }

void BoxCollider2D::OnEnable() {
    auto& list = Registry();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void BoxCollider2D::OnDisable() { Unregister(this); }

bool BoxCollider2D::Contains(const Vec3& worldPoint) const {
    const Mat4& m = transform().localToWorld();
    // Solve in the rectangle's own plane: the point's x/y against the
    // object's x and y axes, depth ignored.
    const Vec2 ax(m[0].x, m[0].y), ay(m[1].x, m[1].y), o(m[3].x, m[3].y);
    const float det = ax.x * ay.y - ax.y * ay.x;
    if (std::fabs(det) < 1e-12f) return false;
    const Vec2 d = Vec2(worldPoint.x, worldPoint.y) - o;
    const Vec2 local((d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det);
    const Vec2 rel = glm::abs(local - offset);
    constexpr float kEdge = 1e-4f;
    return rel.x <= 0.5f * size.x + kEdge && rel.y <= 0.5f * size.y + kEdge;
}

void BoxCollider2D::Load(const nlohmann::json& props, LoadContext& ctx) {
    size = json::GetVec2(props, "size", size);
    offset = json::GetVec2(props, "offset", offset);
    if (size.x < 0 || size.y < 0) {
        ctx.Error("BoxCollider2D \"size\" has a negative side; using its size");
        size = glm::abs(size);
    }
}

namespace Physics2D {

int PointTestAll(const Vec3& worldPoint, std::vector<BoxCollider2D*>& out, uint32_t layerMask) {
    out.clear();
    for (BoxCollider2D* c : Registry())
        if (InMask(c, layerMask) && c->Contains(worldPoint)) out.push_back(c);
    std::sort(out.begin(), out.end(),
              [](BoxCollider2D* a, BoxCollider2D* b) { return DrawnAfter(a->gameObject(), b->gameObject()); });
    return int(out.size());
}

BoxCollider2D* PointTest(const Vec3& worldPoint, uint32_t layerMask) {
    BoxCollider2D* top = nullptr;
    for (BoxCollider2D* c : Registry())
        if (InMask(c, layerMask) && c->Contains(worldPoint))
            if (!top || DrawnAfter(c->gameObject(), top->gameObject())) top = c;
    return top;
}

}  // namespace Physics2D

}  // namespace engine
