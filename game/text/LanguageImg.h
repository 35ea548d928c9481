// An image whose sprite name is itself a Language text (a logo drawn per
// language): looked up through SpriteManager, sized to the sprite, redrawn
// on a language switch. Created through Create; LocalizeCore owns it.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

class LanguageImg {
public:
    static LanguageImg* Create(engine::Image* img, int32_t key, std::function<void()> action = {});

    void ChangeKey(int32_t id);
    // A name the sprite set lacks clears the image and keeps its size.
    void Refresh();
    bool alive() const { return static_cast<bool>(img); }

    engine::ComponentRef<engine::Image> img;
    int32_t key = 0;
    std::function<void()> action;
};
