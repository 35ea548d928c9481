// The saved profile record "userdata" and its nested records, exactly as they
// are written: member order, number forms, null for the unused TaskDic.
// Plain data only; UserData owns the live copy and decides what is saved.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/DateTime.h"
#include "engine/json/JsonFields.h"

struct WeaponData {
    int32_t WeaponCount = 3;
    std::vector<int32_t> WeaponIdList{1};
    std::vector<int32_t> UseWeaponList{1};
};
LS_JSON_FIELDS(WeaponData, WeaponCount, WeaponIdList, UseWeaponList)

struct TalentData {
    int32_t OpenCount = 0;
    std::vector<int32_t> TalentIdList;
    std::vector<int32_t> TalentIndexList;
    std::vector<bool> IsChange;
    std::vector<bool> TalentQualiList;
    int32_t LockTalentCount = 0;
};
LS_JSON_FIELDS(TalentData, OpenCount, TalentIdList, TalentIndexList, IsChange, TalentQualiList,
               LockTalentCount)

struct TaskData {
    uint32_t KillEnemyCount = 0;
    int32_t PassLevelMax = 0;
    std::vector<int32_t> LastShowTask;
    std::map<std::string, int32_t> TaskDic;
};
LS_JSON_FIELDS(TaskData, KillEnemyCount, PassLevelMax, LastShowTask, TaskDic)

struct SignInData {
    engine::DateTime SignInDate;
    int32_t SignInDays = 0;
};
LS_JSON_FIELDS(SignInData, SignInDate, SignInDays)

// Nested records are optional so that a record without one (an older build,
// or null) is told apart from a default one.
struct Userdata {
    uint64_t Gold = 0;
    uint64_t Diamond = 0;
    std::optional<TalentData> PlayerProperty;
    std::optional<WeaponData> PlayerWeapon;
    std::optional<TaskData> PlayerTask;
    std::optional<std::map<std::string, uint32_t>> TaskDic;  // never filled
    std::optional<::SignInData> SignInData;
    bool AgreePrivacy = false;
    std::vector<bool> ShowedGuide{false, false, false};
};
LS_JSON_FIELDS(Userdata, Gold, Diamond, PlayerProperty, PlayerWeapon, PlayerTask, TaskDic, SignInData,
               AgreePrivacy, ShowedGuide)
