// How one cast of an ability runs. CommonEffectDeployer steps through
// wind-up (warnings on the ground), casting (applied once at its start and
// then every CastingSpan seconds), recovery and end; a summoning cast
// leaves EffectRuleDeployers, lasting areas that WorldRule advances. The
// caster owns its CommonEffectDeployer; WorldRule owns the areas. Neither
// keeps an enemy that has gone back to its pool: every enemy is held with
// the pool generation it had when chosen.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"

class EnemyObj;
class BaseEffectFx;
struct Effect;

// An enemy as it was when chosen: stale once it has left play.
struct HeldEnemy {
    EnemyObj* enemy = nullptr;
    uint32_t generation = 0;
    EnemyObj* Get() const;
};
HeldEnemy Hold(EnemyObj* e);

// An effect object as it was when played: stale once back in its pool.
struct HeldFx {
    BaseEffectFx* fx = nullptr;
    uint32_t generation = 0;
    BaseEffectFx* Get() const;
};

class BaseEffectDeployer {
public:
    virtual ~BaseEffectDeployer() = default;
    virtual void SelectTargetInRange(const engine::Vec3& pos, const engine::Quat& rot);
    virtual void SelectPlayerInRange(const engine::Vec3& pos, const engine::Quat& rot);

    HeldEnemy deployer;
    std::shared_ptr<Effect> effect;
    std::vector<HeldEnemy> targets;
    bool isPlayerInRange = false;
    std::vector<HeldFx> effectFxs;

protected:
    // Chooses by the effect's target kind, with the shape at pos and rot.
    void SelectTarget(const engine::Vec3& pos, const engine::Quat& rot);
    // The target modifiers and buffs on the chosen targets.
    void ModifyProperty();
    void ExitFxs(std::vector<HeldFx>& fxs);
};

class CommonEffectDeployer : public BaseEffectDeployer {
public:
    enum class Step { PreCast, Casting, AftCast, EndCast };

    // Room for every cast of `e`, made once with the enemy so a cast in a
    // fight does not grow its lists.
    void ReserveFor(const Effect& e);
    void StartDeploy(EnemyObj* enemy, std::shared_ptr<Effect> e);
    void Update();
    // Back to idle without the end step; the warnings leave.
    void Reset();

    std::vector<float> stepDur;
    std::vector<Step> steps;
    bool isCastStart = false;
    float curStepDur = 0;
    int32_t stepIndex = 0;
    bool isCasting = false;
    float castingSpan = 0;
    float curCastingSpan = 0;
    std::vector<HeldFx> alertFxs;
    HeldEnemy summonPos;

private:
    // The cast's first frame runs the wind-up without spending that frame,
    // so every step lasts exactly its seconds.
    bool m_FreshStep = false;

    void RunStep(Step s);
    void PreCast();
    void Casting();
    void AftCast();
    void EndCast();
    void SpanCasting();
    void ModifyCasterProperty();
    void Summon();
    EnemyObj* Caster() const { return deployer.Get(); }
};

class EffectRuleDeployer : public BaseEffectDeployer {
public:
    EffectRuleDeployer() = default;
    // A lasting area at pos/rot, taking over the cast's effect objects.
    EffectRuleDeployer(const CommonEffectDeployer& cast, const engine::Vec3& pos, const engine::Quat& rot,
                       std::vector<HeldFx> fxs);
    // The same on an area that has ended: its lists keep their room, and
    // the effect objects are moved over from `fxs` (left empty, keeping
    // its room for the caster's next cast).
    void Begin(const CommonEffectDeployer& cast, const engine::Vec3& pos, const engine::Quat& rot,
               std::vector<HeldFx>& fxs);
    // False once the area has ended.
    bool Update();
    void End();

    engine::ObjectRef targetPos;
    float lifeTime = 0;
    float effectSpan = 0;
    float curEffectSpan = 0;
    engine::Vec3 centre{0};
    engine::Quat facing{1, 0, 0, 0};
};

// Plays effect object `index` on `target` for `life` seconds (null when the
// pool has none).
BaseEffectFx* PlayEffectFx(int32_t index, float life, engine::SceneObject* target, const engine::Vec3& offset);
