// One skill's area effect: a single instance of "fx/skill" + id kept under
// the game root, hidden when idle, moved to the skill's centre and played
// when the skill fires. Holds only a handle, so a destroyed root is harmless.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class SceneObject;
}

class SkillFX {
public:
    SkillFX() = default;
    SkillFX(engine::SceneObject* obj, int32_t id);

    void Fire(const engine::Vec3& pos);
    void Hide();
    bool Shown() const;

    engine::ObjectRef gameObject;
    engine::ObjectRef transform;  // the object's transform, through its object
    engine::ComponentRef<engine::ParticleSystem> particleSystem;
    int32_t skillid = 0;

private:
    void PlayAll(engine::SceneObject* o);
};
