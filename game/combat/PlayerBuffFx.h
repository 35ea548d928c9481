// The sprite pop-up shown above the hero on a level-up (and, unused by the
// game, item pop-ups). Static: one pop-up object under the persistent root,
// made at start-up. It never creates anything after Init; without its
// template it stays inert.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
struct Sprite;
}

struct PlayerBuffFx {
    static engine::ComponentRef<engine::Animator> animator;
    static engine::ObjectRef gameObject;
    static engine::ObjectRef renderer;  // the child "bufftext"
    static std::vector<const engine::Sprite*> sprites_en, sprites_zh;
    static const engine::Sprite* sprite_en_levelup;
    static const engine::Sprite* sprite_zh_levelup;
    // The sprite the pop-up shows now (null when none is loaded).
    static const engine::Sprite* shownSprite;
    static int32_t playCount;

    static void Init();
    static void PlayLevelUp(const engine::Vec3& pos);
    static void PlayBuff(int32_t id, const engine::Vec3& pos);
    static void Clear();
};
