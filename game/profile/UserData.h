// The player's profile (currencies, weapons, talents, tasks, sign-in, flags,
// daily counters) and the run's combat stat block, on the persistent boot
// object. Owns the live profile and writes it whole to "userdata" at every
// save point. Never replaces a stored record it could not read.
//
// Sections: profile (UserData.cpp), stat block (UserDataStats.cpp).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "game/profile/ProfileRecords.h"

struct Ads;
struct RougueLike;
struct PlayerTalent;

// A stat with a plain read/write property: Name() and SetName(v).
#define LS_STAT(Type, Name, field)                \
    Type Name() const { return field; }           \
    void Set##Name(Type v) { field = v; }

class UserData : public engine::Component {
public:
    static UserData* instance;

    // Creation: InitData, ClearTryWeapon, RefreshAd.
    void OnCreate() override;
    void OnDestroy() override;

    // ------------------------------------------------------------ profile
    uint64_t Gold() const { return m_Gold; }
    uint64_t Diamond() const { return m_Diamond; }
    // Each write saves, updates the shop's labels and broadcasts "RefreshCurrency".
    void SetGold(uint64_t value);
    void SetDiamond(uint64_t value);
    // Grants (positive) and spends (negative) that stop at 0 instead of wrapping.
    void AddGold(int64_t delta);
    void AddDiamond(int64_t delta);
    // A purchase: both prices taken and `change` applied to the record, then
    // one save of the whole record, so it is never paid without being kept
    // nor kept without being paid. False, with nothing changed, when either
    // currency is short.
    bool Purchase(uint64_t gold, uint64_t diamonds, const std::function<void()>& change);

    TalentData& PlayerProperty() { return m_PlayerProperty; }
    void SetPlayerProperty(const TalentData& v) { m_PlayerProperty = v; }
    WeaponData& PlayerWeapon() { return m_PlayerWeapon; }
    void SetPlayerWeapon(const WeaponData& v) { m_PlayerWeapon = v; }
    TaskData& PlayerTask() { return m_PlayerTask; }
    void SetPlayerTask(const TaskData& v) { m_PlayerTask = v; }
    ::SignInData& SignInData() { return m_SignInData; }
    bool AgreePrivacy() const { return m_AgreePrivacy; }
    void SetAgreePrivacy(bool v) { m_AgreePrivacy = v; }

    // Labels of open shop panels; each gets the new amount as decimal text.
    std::vector<std::function<void(const std::string&)>> m_GoldTextList;
    std::vector<std::function<void(const std::string&)>> m_DiaTextList;
    // Per tutorial id: completed.
    std::vector<bool> m_ShowedGuide{false, false, false, false};
    std::vector<std::string> m_SceneNameList{"Main_00", "Main_01", "Main_02", "Main_03",
                                             "Main_04", "Main_05", "Main_06"};
    // The final boss's health ratio for the HUD.
    float PlayerBossHpValue = 0;

    // The small string store; a key never written reads (and is stored as) "0".
    std::string GetData(const std::string& key);
    void SetData(const std::string& key, const std::string& value);
    int32_t AdCount();
    void SetAdCount(int32_t value);

    // One durable write of the whole record; false if it did not happen.
    bool SaveData();
    // The record as it would be saved.
    Userdata BuildRecord() const;
    void InitData();
    void ClearTryWeapon();
    // Equips `id` for this run only; the owned weapon it replaces comes back
    // when trials are cleared. Not saved here.
    void LendWeapon(int32_t id);
    void RefreshAd();
    void TaskShow();
    // The last Ads row whose Taype is `type`.
    static const Ads* GetAds(int32_t type);
    // The Quantity of the daily ad boost of `type` when it is on today, else 0.
    int32_t AdBoostQuantity(int32_t type);

    // False when the stored record was unreadable and could not be copied
    // aside: saving is refused so the original survives.
    bool CanSave() const { return !m_SaveBlocked; }

    // ------------------------------------------------------------ stat block
    LS_STAT(bool, RefeshProperty, m_RefeshProperty)
    LS_STAT(int32_t, PlayerExp, m_PlayerExp)
    LS_STAT(int32_t, PlayerExpMax, m_PlayerExpMax)
    LS_STAT(int32_t, PlayerLevel, m_PlayerLevel)
    LS_STAT(float, PlayerHpValue, m_PlayerHpValue)
    LS_STAT(float, CurrentHp, m_CurrentHp)
    LS_STAT(float, BaseHp, m_BaseHp)
    LS_STAT(float, AddHp, m_AddHp)
    LS_STAT(float, RecoverHp, m_RecoverHp)
    LS_STAT(float, SuckHp, m_SuckHp)
    LS_STAT(int64_t, MCurrentAtk, m_CurrentAtk)
    LS_STAT(int64_t, BaseAtk, m_BaseAtk)
    LS_STAT(int64_t, AddAtk, m_AddAtk)
    LS_STAT(int64_t, LevelAddAtk, m_LevelAddAtk)
    LS_STAT(float, BaseAtkRange, m_BaseAtkRange)
    LS_STAT(float, AddAtkRange, m_AddAtkRange)
    LS_STAT(float, MCurrentSpeedAtk, m_CurrentSpeedAtk)
    LS_STAT(float, BaseSpeedAtk, m_BaseSpeedAtk)
    LS_STAT(float, AddSpeedAtk, m_AddSpeedAtk)
    LS_STAT(float, BurstReduceAtk, m_BurstReduceAtk)
    LS_STAT(float, HpAddAtkValue, m_HpAddAtkValue)
    LS_STAT(float, HpAddAtkSpeedValue, m_HpAddAtkSpeedValue)
    LS_STAT(int32_t, BaseAmmoCount, m_BaseAmmoCount)
    LS_STAT(int32_t, CurrentAmmoCount, m_CurrentAmmoCount)
    LS_STAT(int32_t, AddAmmoCount, m_AddAmmoCount)
    LS_STAT(float, BaseReload, m_BaseReload)
    LS_STAT(float, AddReload, m_AddReload)
    LS_STAT(uint32_t, ReloadAddAtk, m_ReloadAddAtk)
    LS_STAT(float, ReloadAddAtkTime, m_ReloadAddAtkTime)
    LS_STAT(float, ReloadAddMove, m_ReloadAddMove)
    LS_STAT(float, ReloadAddMoveTime, m_ReloadAddMoveTime)
    LS_STAT(float, BaseCrit, m_BaseCrit)
    LS_STAT(float, AddCrit, m_AddCrit)
    LS_STAT(float, BaseCritAtk, m_BaseCritAtk)
    LS_STAT(float, AddCritAtk, m_AddCritAtk)
    LS_STAT(float, HpAddCritAtk, m_HpAddCritAtk)
    LS_STAT(float, BaseMoveSpeed, m_BaseMoveSpeed)
    LS_STAT(float, AddMoveSpeed, m_AddMoveSpeed)
    LS_STAT(int32_t, AngryMax, m_AngryMax)
    LS_STAT(float, BaseAngrySpeed, m_BaseAngrySpeed)
    LS_STAT(float, AddAngrySpeed, m_AddAngrySpeed)
    LS_STAT(int64_t, EnemyBoomAtk, m_EnemyBoomAtk)
    LS_STAT(int32_t, AtkSplitCount, m_AtkSplitCount)
    LS_STAT(int32_t, AtkPenetrateCount, m_AtkPenetrateCount)
    LS_STAT(float, AtkSpike, m_AtkSpike)
    LS_STAT(float, Dodge, m_Dodge)
    LS_STAT(float, EnemyPercentageAtk, m_EnemyPercentageAtk)
    LS_STAT(int32_t, BurstAtkCount, m_BurstAtkCount)
    LS_STAT(int64_t, PoisoningAtk, m_PoisoningAtk)
    LS_STAT(const RougueLike*, PoisoningRogue, m_PoisoningRogue)
    LS_STAT(float, ReduceEnemyMoveSpeed, m_ReduceEnemyMoveSpeed)
    LS_STAT(float, DizValue, m_DizValue)
    LS_STAT(float, ReduceHurtValue, m_ReduceHurtValue)
    LS_STAT(int32_t, ReduceHurtCount, m_ReduceHurtCount)
    LS_STAT(float, ExpValue, m_ExpValue)
    float AtkSplitReduceAtk() const { return m_AtkSplitReduceAtk; }

    // Derived values.
    int64_t CurrentAtk() const { return m_CurrentAtk + int64_t(m_ReloadAddAtk); }
    float CurrentSpeedAtk() const { return m_CurrentSpeedAtk; }
    float CurrentAtkRange() const { return m_BaseAtkRange + m_AddAtkRange; }
    float CurrentReload() const { return m_BaseReload - m_AddReload; }
    float CurrentCrit() const { return m_BaseCrit + m_AddCrit; }
    float CurrentCritAtk() const { return GetCurrentCritAtk(); }
    float GetCurrentCritAtk() const;
    float CurrentMoveSpeed() const { return m_BaseMoveSpeed + m_AddMoveSpeed + m_ReloadAddMove; }
    float CurrentAngrySpeed() const { return m_BaseAngrySpeed + m_AddAngrySpeed; }
    float MaxHp() const { return m_BaseHp + m_AddHp; }

    // The shortest time between shots; at 0 the weapon would fire every
    // frame and the pitch and pause-menu rates divide by it.
    static constexpr float kMinShotInterval = 1.0f / 60.0f;

    void RefreshPlayerProperty();
    void SetBaseAtkAndAddAtk();
    void SetAtkSpeed();
    // PlayerHpValue = CurrentHp / max health (kept when the maximum is 0).
    float UpdateHpValue();

    // The number side of an experience gain: at most one level per call.
    // True when a level was gained (the caller plays the effects and opens
    // the draft).
    bool AddPlayerExp(int32_t exp, float expTalent);

    // Reload bonuses when a reload completes, and their per-frame countdown
    // (true when "Refreshpinfo" should go out).
    void StartReloadBonus(bool attackPick, bool movePick);
    bool TickReloadBonus(float dt);

    // Roguelike picks: q is the pick's Quantity, n its stack count including
    // this pick. ApplyRogue chooses by Taype, then broadcasts "Refreshpinfo"
    // and recomputes attack and shot interval; false for an unknown Taype.
    bool ApplyRogue(const RougueLike& pick, int32_t n);
    void SetAttackValue(double q);
    void SetLevelAttackValue(double q, int32_t n);
    void SetSpeedAttackValue(double q);
    void SetCrit(double q);
    void SetReload(double q);
    void SetAmmoCount(double q);
    void SetCritAtk(double q);
    void SetRangeAtk(double q);
    void SetHp(double q);
    void SetMoveSpeed(double q);
    void SetAngry(double q);
    void SetEnemyBoom(double q, int32_t n);
    void SetSplitAtkCount();
    void SetAddHp(double q, int32_t n);
    void SetSuckHp(double q, int32_t n);
    void SetPenetrate();
    void SetSpike(double q, int32_t n);
    void SetDodge(double q, int32_t n);
    void SetEnemyPercentageAtk(double q, int32_t n);
    void SetBurstAtkCount();
    void SetPoisoningAtk(const RougueLike& pick, int32_t n);
    void SetEnemyMoveSpeed(double q, int32_t n);
    void SetDizValue(double q, int32_t n);
    void SetHpAddCritAtk(double q, int32_t n);
    void SetHpAddAtk(double q, int32_t n);
    void SetHpAddAtkSpeed(double q, int32_t n);
    void SetReduceHurtValue(double q);
    void SetExpValue(double q, int32_t n);
    // Poison damage from the held pick, rescaled to the current attack.
    void RefreshPoisoningAtk(int32_t n);

private:
    void RepairLoaded();
    void FillTalentQualiList();
    void ShowCurrency(const std::vector<std::function<void(const std::string&)>>& labels, uint64_t value);

    // Profile.
    uint64_t m_Gold = 0;
    uint64_t m_Diamond = 0;
    TalentData m_PlayerProperty;
    WeaponData m_PlayerWeapon;
    int32_t m_WeaponBeforeTrial = 0;  // the owned weapon a trial replaced, 0 for none
    TaskData m_PlayerTask;
    ::SignInData m_SignInData;
    bool m_AgreePrivacy = false;
    int32_t m_AdCount = 0;
    bool m_SaveBlocked = false;
    // The record as it was read, kept only when it holds members this game
    // does not know: they go back into every save.
    std::string m_UnknownSource;

    // Stat block.
    bool m_RefeshProperty = true;
    int32_t m_PlayerExp = 0;
    int32_t m_PlayerExpMax = 0;
    int32_t m_PlayerLevel = 0;
    float m_PlayerHpValue = 1;
    float m_CurrentHp = 0;
    float m_BaseHp = 0, m_AddHp = 0;
    float m_RecoverHp = 0;
    float m_SuckHp = 0;
    int64_t m_CurrentAtk = 0;
    int64_t m_BaseAtk = 0, m_AddAtk = 0;
    int64_t m_LevelAddAtk = 0;
    float m_BaseAtkRange = 0, m_AddAtkRange = 0;
    float m_CurrentSpeedAtk = 0;
    float m_BaseSpeedAtk = 0, m_AddSpeedAtk = 0;
    float m_BurstReduceAtk = 0.8f;
    float m_AtkSplitReduceAtk = 0.7f;
    float m_HpAddAtkValue = 0;
    float m_HpAddAtkSpeedValue = 0;
    int32_t m_BaseAmmoCount = 0;
    int32_t m_CurrentAmmoCount = 0;
    int32_t m_AddAmmoCount = 0;
    float m_BaseReload = 0, m_AddReload = 0;
    uint32_t m_ReloadAddAtk = 0;
    float m_ReloadAddAtkTime = 0;
    float m_ReloadAddMove = 0;
    float m_ReloadAddMoveTime = 0;
    float m_BaseCrit = 0, m_AddCrit = 0;
    float m_BaseCritAtk = 0, m_AddCritAtk = 0;
    float m_HpAddCritAtk = 0;
    float m_BaseMoveSpeed = 0, m_AddMoveSpeed = 0;
    int32_t m_AngryMax = 0;
    float m_BaseAngrySpeed = 0, m_AddAngrySpeed = 0;
    int64_t m_EnemyBoomAtk = 0;
    int32_t m_AtkSplitCount = 0;
    int32_t m_AtkPenetrateCount = 1;
    float m_AtkSpike = 0;
    float m_Dodge = 0;
    float m_EnemyPercentageAtk = 0;
    int32_t m_BurstAtkCount = 1;
    int64_t m_PoisoningAtk = 0;
    const RougueLike* m_PoisoningRogue = nullptr;
    float m_ReduceEnemyMoveSpeed = 0;
    float m_DizValue = 0;
    float m_ReduceHurtValue = 0;
    int32_t m_ReduceHurtCount = 0;
    float m_ExpValue = 0;
};

#undef LS_STAT
