// The hero as every other part reaches him: the live controller, the run's
// player-side state (fire flags, kills, rage, the held weapon, levels
// passed) and the entry points for kills, damage, experience and firing.
// Static and longer-lived than the controller; never owns the hero's object
// and never touches the controller after it is gone (the pointer is cleared
// by the controller's destroy hook).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ObjectRef.h"
#include "game/profile/PlayerTalent.h"

namespace engine {
class Camera;
}
class playcontarl;
class WeaponObj;
class BaseObj;
struct Basic;
struct Enemy;

struct PlayerCtrl {
    static bool OnFire;
    static engine::ComponentRef<engine::Camera> Rendercamera;
    static int32_t killenemy;
    static ::playcontarl* playcontarl;
    static bool CanChangeWeapon;
    static float angryKillCount;
    static bool inAngry;
    static engine::Vec3 playdir;
    static float kiilModIncrease;
    static int32_t m_NoHarmTime;
    static std::vector<const Basic*> m_PassLevel;
    // Levels already behind the run when it began (a run resumed from a save
    // slot); the level played is this plus the levels passed since.
    static int32_t m_StartLevel;
    static PlayerTalent playertalent;
    // The held weapon (one entry); owned here, rebuilt with each hero.
    static std::vector<std::unique_ptr<WeaponObj>> weaponObjs;
    static std::vector<int32_t> m_TryUseList;
    static int32_t m_UseWeaponId;
    static engine::ObjectRef m_RightHand;
    static WeaponObj* m_SwordWeapon;
    static bool m_PlayerDie;
    static bool m_ClickStop;
    static int32_t m_Level;
    // Boss laser beams alive (their owners add and remove them).
    static std::vector<BaseObj*> laserblist;
    static bool FingerDown;
    static int32_t m_CurrentEnemyCount;
    // The watch-ad pre-set period; kept with the remote settings that set it.
    static int32_t& isChosen;
    static float hurtcount;
    static float _Angry;

    static void Init(::playcontarl* p);
    // The hero's position; the origin when there is no hero.
    static engine::Vec3 GetRealPos();
    // A kill of an enemy of this table row (its Angry fills the rage bar).
    static void AddKill(const Enemy* enemy);
    static void AddKill(double angry);
    // Damage dealt to an enemy (refills rage while in rage).
    static void HurtEnmy(float h);
    static void CheckHurt();
    static void ReSetPlayer();
    static void CheckAmmo(float s);
    static void CloseAngry();
    static void HurtPlayer(int64_t atk);
    static float GetHpSlidder();
    static void AddExp(int32_t exp);
    static int32_t GetExp();
    static int32_t GetMaxExp();
    static float GetAngrySlider();
    static void StartFire();
    static void EndFire();

    // Back to the values the program starts with (tests, a fresh process).
    static void Clear();
};
