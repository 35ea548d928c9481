// Flat rectangles for touch zones: a BoxCollider2D lies in its object's
// local x/y plane (turned and scaled with it), and Physics2D answers which
// rectangles lie under a world point, z ignored. Rectangles register while
// enabled on an active object; the module owns only that list.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace engine {

class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    ~BoxCollider2D() override;
    // Whether the world point lies on the rectangle (edges included).
    bool Contains(const Vec3& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void Load(const nlohmann::json& props, LoadContext& ctx) override;
};

namespace Physics2D {

// The topmost rectangle under the point, or null. Topmost means drawn last:
// later in the scene hierarchy (depth first, roots in order).
BoxCollider2D* PointTest(const Vec3& worldPoint, uint32_t layerMask = kAllLayers);
// Every rectangle under the point, topmost first; returns the count.
int PointTestAll(const Vec3& worldPoint, std::vector<BoxCollider2D*>& out, uint32_t layerMask = kAllLayers);

}  // namespace Physics2D

}  // namespace engine
