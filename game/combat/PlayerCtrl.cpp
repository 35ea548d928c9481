/*
 * Keeps the run's player state in statics and passes calls on to the live controller, the user
 * data or a broadcast message, checking the first two for null. Rage is a cycle: AddKill fills
 * _Angry until it reaches AngryMax, which sets inAngry and fires skill 3; during rage HurtEnmy
 * gathers damage that CheckHurt turns back into _Angry, and HurtPlayer closes rage when the bar is
 * empty or the hero is dead.
 */
#include "game/combat/PlayerCtrl.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/combat/CombatHooks.h"
#include "game/combat/WeaponObj.h"
#include "game/combat/playcontarl.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/framework/RemoteSettings.h"
#include "game/profile/UserData.h"
#include "game/tables/Table.h"

bool PlayerCtrl::OnFire = false;
engine::ComponentRef<engine::Camera> PlayerCtrl::Rendercamera;
int32_t PlayerCtrl::killenemy = 0;
playcontarl* PlayerCtrl::playcontarl = nullptr;
bool PlayerCtrl::CanChangeWeapon = true;
float PlayerCtrl::angryKillCount = 0;
bool PlayerCtrl::inAngry = false;
engine::Vec3 PlayerCtrl::playdir{0, 0, 0};
float PlayerCtrl::kiilModIncrease = 0;
int32_t PlayerCtrl::m_NoHarmTime = 0;
std::vector<const Basic*> PlayerCtrl::m_PassLevel;
int32_t PlayerCtrl::m_StartLevel = 0;
PlayerTalent PlayerCtrl::playertalent;
std::vector<std::unique_ptr<WeaponObj>> PlayerCtrl::weaponObjs;
std::vector<int32_t> PlayerCtrl::m_TryUseList;
int32_t PlayerCtrl::m_UseWeaponId = 0;
engine::ObjectRef PlayerCtrl::m_RightHand;
WeaponObj* PlayerCtrl::m_SwordWeapon = nullptr;
bool PlayerCtrl::m_PlayerDie = false;
bool PlayerCtrl::m_ClickStop = true;
int32_t PlayerCtrl::m_Level = 0;
std::vector<BaseObj*> PlayerCtrl::laserblist;
bool PlayerCtrl::FingerDown = false;
int32_t PlayerCtrl::m_CurrentEnemyCount = 0;
int32_t& PlayerCtrl::isChosen = RemoteSettings::isChosen;
float PlayerCtrl::hurtcount = 0;
float PlayerCtrl::_Angry = 0;

void PlayerCtrl::Init(::playcontarl* p) {
    playertalent = PlayerTalent::Init();
    playcontarl = p;
    if (p) {
        p->NoHarmStart();
        Rendercamera = p->_camera;
    }
    // The factor is copied from the table once, here. With an empty table it is 0, and CheckHurt
    // then adds no rage.
    kiilModIncrease = KillmodTable::list.empty() ? 0.0f : float(KillmodTable::list[0].ModIncrease);
    if (CombatHooks::SkillReadLocalInfo) CombatHooks::SkillReadLocalInfo();
    if (CombatHooks::BossEnemyCoreClear) CombatHooks::BossEnemyCoreClear();
    if (CombatHooks::ItemCoreInit) CombatHooks::ItemCoreInit();
    _Angry = 0;
}

engine::Vec3 PlayerCtrl::GetRealPos() {
    if (!playcontarl || !playcontarl->gameObject()) return engine::Vec3(0);
    return playcontarl->transform().position();
}

// A null row still counts as a kill but brings no rage.
void PlayerCtrl::AddKill(const Enemy* enemy) { AddKill(enemy ? enemy->Angry : 0.0); }

void PlayerCtrl::AddKill(double angry) {
    killenemy += 1;
    UserData* u = UserData::instance;
    if (u && !inAngry && _Angry < float(u->AngryMax())) {
        _Angry += float(u->CurrentAngrySpeed() * angry);
        if (_Angry >= float(u->AngryMax())) {
            // Set before the two calls below, so both run with rage already on.
            inAngry = true;
            if (playcontarl) playcontarl->RefreshAngry();
            CombatCalls::SkillFire(3);
        }
    }
    Msger::Broadcast(GMsg::KillEnemy);
}

void PlayerCtrl::HurtEnmy(float h) {
    if (inAngry) hurtcount += h;
}

// Turns the gathered damage into rage and empties the counter, so no damage is converted twice.
// With 40 gathered and a factor of 0.25 the bar gains 10, capped at AngryMax.
void PlayerCtrl::CheckHurt() {
    if (hurtcount <= 0) return;
    const float max = UserData::instance ? float(UserData::instance->AngryMax()) : 0.0f;
    _Angry = std::min(max, _Angry + hurtcount * kiilModIncrease);
    hurtcount = 0;
    Msger::Broadcast(GMsg::Refreshpinfo);
}

// Resets the counters and the passed levels. The rage bar, the weapons and the controller are not
// touched here, unlike in Clear.
void PlayerCtrl::ReSetPlayer() {
    killenemy = 0;
    angryKillCount = 0;
    m_NoHarmTime = 0;
    m_PassLevel.clear();
    m_StartLevel = 0;
    if (CombatHooks::RogueClear) CombatHooks::RogueClear();
    if (UserData::instance) UserData::instance->RefreshPlayerProperty();
}

void PlayerCtrl::CheckAmmo(float s) {
    if (playcontarl) playcontarl->CheckAmmo(s);
}

void PlayerCtrl::CloseAngry() {
    _Angry = 0;
    inAngry = false;
    hurtcount = 0;
    if (playcontarl) playcontarl->RefreshAngry();
    Msger::Broadcast(GMsg::Refreshpinfo);
}

// The health loss and the message come first and do not depend on the table; without a Killmod row
// the rage bar stays as it is. In rage the bar uses its own change value, ZBehitReduce.
void PlayerCtrl::HurtPlayer(int64_t atk) {
    if (playcontarl) playcontarl->AddHP(-float(atk));
    Msger::Broadcast(GMsg::HurtPalyer);
    const Killmod* km = KillmodTable::list.empty() ? nullptr : &KillmodTable::list[0];
    if (!km) return;
    if (!inAngry) {
        _Angry += float(km->BehitReduce);
        Msger::Broadcast(GMsg::Refreshpinfo);
    } else {
        _Angry += float(km->ZBehitReduce);
        const bool dead = UserData::instance && UserData::instance->CurrentHp() <= 0;
        if (_Angry <= 0 || dead) CloseAngry();
    }
}

float PlayerCtrl::GetHpSlidder() { return UserData::instance ? UserData::instance->UpdateHpValue() : 1.0f; }

void PlayerCtrl::AddExp(int32_t exp) {
    if (playcontarl) playcontarl->Addexp(exp);
}

int32_t PlayerCtrl::GetExp() { return UserData::instance ? UserData::instance->PlayerExp() : 0; }
int32_t PlayerCtrl::GetMaxExp() { return UserData::instance ? UserData::instance->PlayerExpMax() : 0; }

float PlayerCtrl::GetAngrySlider() {
    const int32_t max = UserData::instance ? UserData::instance->AngryMax() : 0;
    return max > 0 ? _Angry / float(max) : 0.0f;
}

// OnFire lets StartFire and EndFire send one message per change, however often they are called.
// The flag flips after the broadcast, so a handler running inside it still sees the old value.
void PlayerCtrl::StartFire() {
    if (CombatCalls::IsGamePlay() && !OnFire) {
        Msger::Broadcast(GMsg::StartFire);
        OnFire = true;
    }
}

// Has no IsGamePlay check, so firing can still be ended once play has stopped.
void PlayerCtrl::EndFire() {
    if (OnFire) {
        Msger::Broadcast(GMsg::ExitFire);
        OnFire = false;
    }
}

void PlayerCtrl::Clear() {
    OnFire = false;
    Rendercamera = {};
    killenemy = 0;
    playcontarl = nullptr;
    CanChangeWeapon = true;
    angryKillCount = 0;
    inAngry = false;
    playdir = engine::Vec3(0);
    kiilModIncrease = 0;
    m_NoHarmTime = 0;
    m_PassLevel.clear();
    m_StartLevel = 0;
    playertalent = PlayerTalent{};
    weaponObjs.clear();
    m_TryUseList.clear();
    m_UseWeaponId = 0;
    m_RightHand = {};
    // A plain pointer set by SwordWeapon::Init; it must not outlast the weapons destroyed by the
    // clear above.
    m_SwordWeapon = nullptr;
    m_PlayerDie = false;
    m_ClickStop = true;
    m_Level = 0;
    laserblist.clear();
    FingerDown = false;
    m_CurrentEnemyCount = 0;
    // A reference, so this also resets RemoteSettings::isChosen.
    isChosen = 0;
    hurtcount = 0;
    _Angry = 0;
}
