// The final boss: an enemy with its own frame step. Its bar fills at the
// start, its health is four segments and a second life, and each segment
// brings another weapon and attack pattern (gun and arrow volleys, spread
// gun, sweeping lasers, air bombardment, ball lasers, sword dash), each
// change a short invincible transformation. Its defeat says "BossDie"; it
// never dies through EnemyObj::Die and pays no kill rewards.
// Timed steps run on its own clock, which stops while play is paused.
//
// Sections (PlayerBossControl.cpp): set-up, frame and clock, phases,
// walking. Attacks are in PlayerBossAttacks.cpp.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "game/enemies/EnemyObj.h"
#include "game/enemies/TimedMarkers.h"

namespace engine {
class ParticleSystem;
}
struct BOSSAI;
class EnemySwordWeapon;

class PlayerBossControl : public EnemyObj {
public:
    PlayerBossControl();
    ~PlayerBossControl() override;

    void Bind() override;
    void Idle() override;
    void Exit() override;
    void Update() override;
    void Init() override;

    void InitProperty();
    void WeaponInit();
    void RefreshProperty(int32_t p);
    void StartAddHp();
    void ChageAtk();
    void ChangeAtkType(int32_t p);
    void Move(float dt);
    void ChageBossAtk(float dt);
    void AtkType(float dt);
    void BossAtk1(float dt);
    void BossAtk2(float dt);
    void BossAtk3(float dt);
    void BossAtk4();
    void BossSkill4(float dt);
    void BossAtk5(float dt);
    void BossAtk6(float dt);
    void AtkSkill1(float dt);

    // Yaw offset of spread bullet i (degrees from the boss's yaw).
    static float SpreadOffset(int32_t i);
    // Yaw offset of laser warning line or beam i for an angle step.
    static float LaserOffset(int32_t i, float step);
    // Whether a bomb blast at `marker` reaches a hero at `hero`.
    static bool BombHits(const engine::Vec3& marker, const engine::Vec3& hero);

    const BOSSAI* m_BossTable = nullptr;
    const BOSSAI* m_PlayerBossAI = nullptr;
    std::unordered_map<std::string, engine::ObjectRef> dictrans;
    engine::ObjectRef m_WeaponList;
    int32_t m_UseWeaponId = 1;
    engine::ComponentRef<engine::ParticleSystem> m_WeaponFx;
    float m_BulltMoveSpeed = 0;
    engine::ObjectRef m_BullPos;
    int32_t m_AtkTypeCount = 1;
    bool m_IsMove = true;
    float m_CurrentAtkSpeed = 0;
    float m_HpValue1 = 0, m_HpValue2 = 0, m_HpValue3 = 0;
    bool IsAddHp = false;
    engine::ComponentRef<engine::ParticleSystem> m_AFx;
    std::unique_ptr<EnemySwordWeapon> m_SwordWeapon;
    engine::ObjectRef m_Mesh;
    engine::ComponentRef<engine::ParticleSystem> m_AtkFx3;
    bool m_IsChangeTime = false;
    bool IsAtk1 = false, StartMove = false;
    float m_PlayerAtkSkill1 = 0;
    float AtkTime2 = 0, WaitTime2 = 0;
    float StopTime3 = 0, WaitTime3 = 0;
    bool StartAtk3 = false, CreateAtk3 = false;
    bool SkillStart4 = false, SkillEnd = false;
    float SkillTime4 = 0;
    std::array<int32_t, 3> boomSounds{144, 145, 146};
    bool StartWaitSkill6 = false, StartAtk = false;
    float WaitSkillTime = 0;

    // The last values the animator was given (it may have no controller).
    int32_t m_AniRun = 0, m_AniAtk = 0;
    // The defeat has been reported.
    bool m_Defeated = false;

    static constexpr int32_t kBossId = 10000;
    static constexpr float kChangeSeconds = 2.0f;
    static constexpr float kTurnFactor = 10.0f;

private:
    // One timed step of the boss's own clock.
    enum class Due : uint8_t { ChangeEnd, SwordEnd, BombardReady, BombBlast, VolleyStart, Arrow };
    struct Pending {
        float time = 0;
        Due kind = Due::ChangeEnd;
        engine::ObjectRef obj;
    };
    void After(float seconds, Due kind, engine::ObjectRef obj = {});
    void StepClock(float dt);
    void Run(const Pending& p);
    void StepSweep(float dt);
    void EndSweep();
    void ClearAttacks();

    void SetAni(const char* param, int32_t value);
    void SetWeights(float atk, float weapon5);
    void FacePlayer(float factor);
    float PlayerDistance() const;
    void ShowWeapon(int32_t id);
    void MuzzleFx();
    EnemyBullet* TakeBullet(int32_t index);
    void ShootForward(int32_t index, float yawOffset, bool bossScale);
    void LayArrow(engine::SceneObject* marker);
    void Blast(engine::SceneObject* marker);

    std::array<Pending, 64> m_Pending{};
    size_t m_PendingCount = 0;
    engine::ObjectRef m_ChangeFx;
    // The laser sweep: seconds into it, and the yaws it turns between.
    bool m_Sweeping = false;
    float m_SweepTime = 0, m_SweepYaw0 = 0;
    bool m_Atk4Started = false;
    // Ground warnings shown again and again: made when the boss arrives.
    void ReserveWarnings();
    TimedMarkers m_LaserWarnings{"enemy/PlayerBossAtk3"};
    TimedMarkers m_SpreadWarnings{"enemy/PlayerBossAtk2"};
};
