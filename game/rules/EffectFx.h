// The effect objects the rules show (pool kind 12, "fx/" + the names of
// BaseObjType::enemyEffectFxs): warnings, bursts, auras and areas. Each is
// played for a life time on a target node with an offset and goes back to
// its pool when that runs out (-1: until told to leave). Following effects
// track their target; the multi-part effect restarts every child's
// particles. An effect never owns its target.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "game/framework/BaseObj.h"

namespace engine {
class ParticleSystem;
}

class BaseEffectFx : public BaseObj {
public:
    void Bind() override;
    void Idle() override;
    void Exit() override;
    void AddUpdate() override;
    void Update() override;
    virtual void Play(float lifeTime, engine::SceneObject* target, const engine::Vec3& offset);

    // Ground warnings and areas stretch to the shape they show: the template
    // is one unit wide (and, for a strip, one unit long).
    void SetShapeScale(const engine::Vec3& scale);

    // How many effects of pool index `index` are playing now (the snapshot).
    static int32_t LiveCount(int index);

    // Bumped each time it leaves, so a holder can tell a reused object.
    uint32_t generation() const { return m_Generation; }

    float liftTime = -1;
    bool hasExit = false;
    bool isStart = false;

protected:
    static engine::Quat YawOf(const engine::Quat& q);
    virtual void Restart();
    void Follow(float dt);

    engine::ObjectRef m_Target;
    engine::Vec3 m_Offset{0};
    // The template's own pitch and roll, kept under the target's yaw.
    engine::Quat m_Tilt{1, 0, 0, 0};
    // Where the target was last seen: a target standing still costs nothing.
    engine::Vec3 m_SeenPos{0};
    engine::Quat m_SeenRot{1, 0, 0, 0};
    bool m_Settled = false;
    bool m_HasFill = false;
    // Round effects (auras, rings) look the same at any yaw: only position follows.
    bool m_FollowYaw = true;
    float m_Life = 0;
    // A "fill" child grows from nothing to full over the life: how long
    // is left before a warning strikes.
    engine::ObjectRef m_Fill;
    std::vector<engine::ComponentRef<engine::ParticleSystem>> m_Particles;
    bool m_Registered = false;
    bool m_Counted = false;
    uint32_t m_Generation = 0;
};

// Stays where it was played.
class AsyncEffectFx : public BaseEffectFx {};

// Moves and turns with its target every frame.
class SyncEffectFx : public BaseEffectFx {
public:
    void Update() override;
};

// Several parts, each with its own particles, restarted together.
class AniEffectFx : public BaseEffectFx {};

namespace EffectFxKind {
// The factory of pool kind 12: which class each index is.
bool IsFollowing(int index);
// Authored one unit across, stretched over the shape they show.
bool IsShapeSized(int index);
// Looks the same whichever way it faces.
bool IsRound(int index);
}  // namespace EffectFxKind
