// One enemy in play: a pooled object that walks at the hero with a simple
// obstacle probe, attacks when he is in reach, and takes every hit the hero
// deals (with the run's on-hit upgrades: poison, slow, instant kill,
// percentage damage, dizziness), then dies, pays out and goes back to its
// pool. Ordinary enemies, boss-wave bosses and the final boss share it.
// It never frees itself and never keeps a pointer to a pooled object that
// has left play.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "game/framework/BaseObj.h"

namespace engine {
class Animator;
class CharacterController;
class SceneObject;
}  // namespace engine
struct Enemy;
struct EffectBuffCfg;
class EnemyRules;
class EnemyBullet;

// A death cast that never ends it (interrupted, or its caster hidden)
// gives way after this long: a level must not wait on a body forever.
inline constexpr float kDeathCastTimeout = 5.0f;

class EnemyObj : public BaseObj {
public:
    EnemyObj();
    ~EnemyObj() override;
    using BaseObj::Init;

    void Bind() override;
    void Idle() override;
    void Exit() override;
    void AddUpdate() override;
    void Update() override;
    virtual void SetBoss();
    // The final boss's own start (a subclass fills it).
    virtual void Init() {}

    // Deals h damage; pc = critical, boom = area damage without hit sounds
    // and on-hit upgrades. True when no hit points are left.
    bool Hurt(int64_t h, bool pc, bool boom);
    void BeatBack(const engine::Vec3& dir, float repel);
    void SetStatus(int32_t status, double time);
    void ClearStatus();
    bool SkillHurt(const engine::Vec3& pos, double range) const;
    void SetPotion(const engine::Vec3& pos);
    void Die();
    void AddHp(int32_t add);
    void AddEffectBuff(const EffectBuffCfg& cfg, EnemyObj* deployer);
    void ChangeAniSpeed(float accelerate);
    void CastPrepare(const std::string& motion);
    void CastStart(const std::string& motion);
    void CastEnd();
    float GetLookLen();
    void ClearAtkEffect();
    void SetRun(bool r);

    bool isalive() const { return life > 0; }
    // Where hit texts and status effects sit: the "blood" anchor, else the root.
    engine::Vec3 AnchorPos() const;
    // Pool-generation: bumped every time the enemy leaves play, so delayed
    // work can tell a reused object from the one it was meant for.
    uint32_t generation() const { return m_Generation; }

    static const std::array<float, 22> atkpadding;
    static float AtkPadding(int32_t id);

    // --- state, in the order the behaviour reads it ---
    int32_t hasecode = 0;
    const Enemy* enemydata = nullptr;
    engine::ObjectRef bloodtran;
    engine::ComponentRef<engine::Animator> animator;
    engine::ComponentRef<engine::CharacterController> character;
    float life = 0, maxlife = 0;
    float movespeed = 1;
    bool m_Invincible = false;
    bool die = false;
    bool run = false;
    bool _atk = false;
    float m_ReduceTime = 1;
    int32_t m_id = 0;
    bool isPlayerBoss = false;
    int64_t atkvalue = 0;
    double AtkRange = 0;
    bool isboss = false;
    float radius = 0;
    float atktime = 0;
    int32_t atktype = 0;
    float atkspeed = 0;
    engine::ObjectRef bossfx;
    int32_t BossRim = -1;
    bool isStart = false;
    float m_MoveSpeed = 0;
    std::unique_ptr<EnemyRules> m_Rules;
    // Seconds a body at no life has waited for its death cast to end it.
    float m_DeathWait = 0;
    // Seconds with an obstacle in the hero's line of fire (OpenGround).
    float m_OutOfReach = 0;
    int32_t m_EffectIndex = 0;
    float m_AtkAccRatio = 1;
    bool isCasting = false;
    bool _isrepel = false;
    float _repeltime = 0;
    engine::Vec3 _repel{0};
    float beatbtime = 0.1f;
    int64_t hurtcount = 0;
    bool pcritical = false;
    float m_PoisonTime = 0;
    bool m_PoisonT = false;
    float m_ReduceMoveTime = 0;
    bool m_ReduceMoveT = false;
    float m_ReduceMoveValue = 0;
    int32_t _status = 0;
    double _statustime = 0;
    BaseObj* statusFx = nullptr;
    EnemyBullet* atkeffect = nullptr;
    engine::Vec3 lockpos{0};
    bool isThereAnyThing = true;
    float frange = 1, wrange = 1000, weight = 0.1f, fow = 0.01f;
    float lentoEnd = 0, xp = 0, zp = 0;

    // Attack wind-up still running: the effect is released and the close
    // hit lands when these reach 0 (negative: nothing pending).
    float m_AtkFxDelay = -1;
    float m_AtkHitDelay = -1;

    // Probe height above the feet, so rays meet walls above their base.
    static constexpr float kProbeHeight = 0.5f;

protected:
    void Poisoning(float dt);
    void ReduceMove(float dt);
    void ShowHurt();
    void Atk();
    void Avoid(float dt);
    void Spike();
    void Diz();
    void Boom();
    void TaskAdd();
    void SpawnAtkEffect();
    void AtkHit();
    void StepAttack(float dt);
    void MoveBy(const engine::Vec3& delta);
    engine::Vec3 PlayerPos() const;
    bool IsFinalBoss() const { return isPlayerBoss; }

private:
    uint32_t m_Generation = 0;
    uint32_t m_AtkEffectGen = 0;
    std::string m_TaskKey;
    bool m_Registered = false;
};
