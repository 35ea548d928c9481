// Small element helpers for the meta panels whose repeated items (calendar
// days, task rows) carry the same element names: look inside one item's
// subtree instead of the panel's name table. Owns nothing.
#pragma once
#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace MetaViews {
// The first descendant of `root` (itself included) called `name`.
inline engine::SceneObject* FindIn(engine::SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (engine::SceneObject* c : root->children())
        if (engine::SceneObject* hit = FindIn(c, name)) return hit;
    return nullptr;
}
template <class T>
T* FindIn(engine::SceneObject* root, std::string_view name) {
    engine::SceneObject* o = FindIn(root, name);
    return o ? o->GetComponent<T>() : nullptr;
}
inline void SetShown(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
inline void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}
inline void SetSprite(engine::Image* img, const std::string& sprite, bool nativeSize) {
    if (!img) return;
    img->SetSprite(sprite);
    if (nativeSize) img->SetNativeSize();
}
}  // namespace MetaViews
