// The hero's controller, on the player object: moves him with the stick,
// turns him toward the aim, drives his animation, triggers the held weapon,
// makes the run camera follow, and owns the run's health rules (damage with
// low-health reduction and dodge, regeneration, life steal, death), the
// experience gain and the rage mode. Reads and writes the profile's stat
// block; never owns the weapon, the camera or other scene objects.
//
// Sections (playcontarl.cpp): creation, frame, facing, movement and trigger,
// health, rage, experience.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/framework/UpdateOrder.h"

namespace engine {
class Camera;
}
struct Player;
struct Killmod;
class WeaponObj;

class playcontarl : public engine::Component {
public:
    // Combat ids of the weapons with their own trigger handling.
    static constexpr int32_t kLaserId = 2, kFlameId = 3, kSwordId = 5, kBallLaserId = 6;
    // The render layer the run camera does not draw (dust while standing).
    static constexpr int kHiddenLayer = 8;

    engine::ComponentRef<engine::Animator> animator;
    float horAxis = 0, veAxis = 0;
    float rhorAxis = 0, rveAxis = 0;
    engine::Vec3 movepos{0, 0, 0};
    engine::ComponentRef<engine::Camera> _camera;
    engine::Vec3 _cameralerp{0, 8, -8.6f};
    int32_t weapontype = 0;
    std::unordered_map<std::string, engine::ObjectRef> dictrans;
    const Player* playerset = nullptr;
    engine::ObjectRef walksmoke;
    engine::ComponentRef<engine::Animator> fx_checkammo;
    engine::ComponentRef<engine::Animator> anihit;
    const Killmod* killmod = nullptr;
    engine::ObjectRef breakoutfx;
    engine::ObjectRef tranrote;
    engine::ObjectRef fx_levelup;
    engine::ObjectRef fx_hpup;
    engine::ObjectRef m_Mesh;
    bool m_IsMove = true;
    float m_RevivalTime = 0;
    double _angrytime = 0;
    std::vector<float> firewait{0, 0, 0.5f, 0, 0, 0, 0.8f, 0};
    float wfire = 0;
    bool needfire = false;
    float wfire2 = 0;
    engine::Vec3 pos0{0}, pos1{0};
    float m_SwordAtkTime = 0;
    float m_RecoverTime = 0;

    // The last values given to the animator's "Run" and "Atk" (the animator
    // may lack a controller; the game still knows what it asked for).
    int32_t m_AniRun = 0, m_AniAtk = 0;

    int UpdateOrder() const override { return UpdateOrder::PlayerController; }
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // Creation.
    void PropertyGet();
    void WeaponInit();
    void Init();
    void ChangeWeapon();
    std::vector<WeaponObj*> GetWeaponObjs() const;

    // Stat readers: base values of a fresh run into the stat block.
    void GetHpBase();
    void GetMoveSpeedBase();
    void GetPlayerExp();
    void GetAttackBase();
    void GetSpeedAttackBase();
    void GetWeaponAmmoCountBase();
    void GetCurrentReloadBase();
    void GetCritAtkBase();
    void GetCritBase();
    void GetSpeedAtkBase();
    void GetAngryBase();

    void Addexp(int32_t exp);
    void UpLevelUpProperty();
    void Revival();
    void NoHarmStart();
    static void AddNoHarmTime();
    void RefreshAngry();
    void AngryModReduce();
    void WaitBreakout();
    void CheckAmmo(float s);
    // The one entry for damage (negative) and healing through effects.
    void AddHP(float h);

    void Fire();
    void LaserFire();
    void UpdateMove();
    void UpdateFire();
    void CeaseFire();
    void SwordAni();
    void RecoverHp();
    void SuckHp(int64_t atk);
    void ReloadAddAtkTime();

    void Rote(const engine::Vec3& next, const engine::Vec3& now);
    void UpdateFaceDir();
    void ControlManualFaceDir();
    void ControlAutoFaceDir();
    void AxisLookAt(engine::Transform& tr_self, const engine::Vec3& lookPos);

    // Yaw in degrees the stick direction (dx, dy) faces, before the model offset.
    static float YawOf(float dx, float dy);
    // One frame of the camera's approach to the hero plus the offset.
    static engine::Vec3 FollowStep(const engine::Vec3& camera, const engine::Vec3& target, float dt, float speed);

private:
    WeaponObj* HeldWeapon() const;
    int32_t HeldId() const;
    void SetAni(const char* name, int32_t value);
    void SetLayer(const char* name, float weight);
    void PlayFx(const engine::ObjectRef& fx, bool play);
    void FindCamera();
    // After every health change: the ratio, then what depends on it.
    void HealthChanged();
    void Die();
    void ScheduleNoHarm();

    engine::Tween m_NoHarmTween;
    // The turn toward the auto-aim target: restarted toward each new target
    // so holding a target allocates nothing.
    engine::Quat m_LookTo{1, 0, 0, 0};
    bool m_Looking = false;
};
