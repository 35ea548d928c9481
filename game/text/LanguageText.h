// A text label bound to a Language id: shows Get(key) now and after every
// language switch, then runs its callback. Created through Create, which
// hands it to LocalizeCore; callers keep the pointer, never own it.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

class LanguageText {
public:
    // Registers and refreshes at once. A null label still registers (a
    // missing template element) but never draws.
    static LanguageText* Create(engine::Text* text, int32_t key, std::function<void()> action = {});

    void ChangeKey(int32_t id);
    void Refresh();
    bool alive() const { return static_cast<bool>(_Text); }

    engine::ComponentRef<engine::Text> _Text;
    int32_t key = 0;
    std::function<void()> action;
};
