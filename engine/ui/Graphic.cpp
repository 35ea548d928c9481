/*
 * Decides whether a screen point lands on a graphic, and reads its colour and raycast flag from
 * scene properties.
 */
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

bool Graphic::HitTest(Vec2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && HitTest(screenPoint, rt->rect());
}

// The filter runs only for points inside the rectangle. Without a RectTransform nothing is hit.
bool Graphic::HitTest(Vec2 screenPoint, const UiRect& rect) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsWorldPoint(screenPoint, rect)) return false;
    return !hitFilter || hitFilter(screenPoint);
}

void Graphic::Load(const nlohmann::json& props, LoadContext&) {
    // Passing the current value as the default keeps it when the key is absent.
    color = json::GetColor(props, "color", color);
    raycastTarget = json::GetBool(props, "raycastTarget", raycastTarget);
}

}  // namespace engine
