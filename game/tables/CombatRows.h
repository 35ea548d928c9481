// Rows of the tables that drive a run: levels, waves, hero, weapons, skills,
// rage and the difficulty curve, plus three loaded-but-unread tables.
// Plain records named exactly as the JSON members; no behaviour lives here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/TableOf.h"

// A wave configuration; the level plan picks one per level.
struct Basic {
    int32_t Id = 0;
    int32_t Level = 0;
    std::vector<int32_t> Enemy;
    std::vector<double> EnemyScale;
    double EnemyTime = 0;
    int32_t EnemyCount = 0;
    int32_t Boss = 0;
    int32_t BossCount = 0;
    double Multi = 0;
    double Size = 0;
    std::vector<int32_t> BossEnemy;
    std::vector<double> BossEnemyScale;
    double BossEnemyTime = 0;
    int32_t BossEnemyCount = 0;
    bool AtkRange = false;
    int32_t Map = 0;
    std::vector<int32_t> CountEnemy;
    int32_t RCoinsBasic = 0;
    int32_t RCoinsHigh = 0;
};

// One level of a run; keyed by LevelNum, but the run walks it by position.
struct LevelMG {
    int32_t LevelNum = 0;
    std::vector<int32_t> LevelRandom;
    std::string Transition;
    int32_t Map = 0;
    int32_t MapPoint = 0;
};

// Hero settings, read by position (row 0 move speed, 1 health, 2 exp, 3 rage max).
struct Player {
    int32_t Id = 0;
    std::string Name;
    double IniData = 0;
    double ExpUp = 0;
    double ExpK = 0;
    int32_t Max = 0;
};

struct Weapon {
    int32_t Id = 0;
    std::string Name;
    double FSpeed = 0;
    double ZFSpeed = 0;
    double FSpeedUp = 0;
    double FSpeedMax = 0;
    double Range = 0;
    double RangeUp = 0;
    double RangeMax = 0;
    double ZRange = 0;
    std::vector<double> SwordAngel;
    std::vector<double> SwordRange;
    std::vector<double> SwordRangeMax;
    double Angel = 0;
    std::vector<int32_t> AtkSeg;
    std::vector<double> AtkMut;
    std::vector<double> AtkMaxTimde;
    double Speed = 0;
    double ZSpeed = 0;
    int32_t Atk = 0;
    std::vector<int32_t> AtkFloat;
    double ZAtk = 0;
    double PCritical = 0;
    double BCritical = 0;
    double AtkUp = 0;
    double AtkMax = 0;
    int32_t Ammo = 0;
    double ZAmmo = 0;
    int32_t AmmoUp = 0;
    int32_t AmmoMax = 0;
    int32_t BAmmoMax = 0;
    double Change = 0;
    double ZChange = 0;
    double ChangeUp = 0;
    double ChangeMax = 0;
    int32_t Exp1 = 0;
    double ExpForm = 0;
    double Repel = 0;
    double ZRepel = 0;
    int32_t StoreID = 0;
    std::vector<int32_t> LanguageID;
    std::vector<int32_t> StoreB;
    std::string WeaponID;
    double SpeedCN = 0;
    double SpeedEN = 0;
    double LSpeedCN = 0;
    double LSpeedEN = 0;
    std::string LiconCN;
    std::string RiconCN;
    std::string LiconEN;
    std::string RiconEN;
    int32_t ADtimes = 0;
    int32_t GetType = 0;
};

struct Item {
    int32_t Id = 0;
    std::string Name;
    int32_t ExExp = 0;
    int32_t Data = 0;
};

struct WeaponSet {
    int32_t Id = 0;
    std::string FireType;
    int32_t Weapon = 0;
    std::vector<double> Triggle;
};

struct Buff {
    int32_t Id = 0;
    std::string Name;
    int32_t Type = 0;
    int32_t Range = 0;
    int32_t BasOn = 0;
    double Atk = 0;
    double LoopTime = 0;
    double InterTime = 0;
    double Stun = 0;
    std::vector<int32_t> Shape;
    std::vector<double> Limit;
    int32_t Pneed = 0;
};

// The hero's area skills; skill index = Id - 1.
struct Skill {
    int32_t Id = 0;
    std::string Name;
    int32_t Type = 0;
    int32_t Range = 0;
    int32_t BasOn = 0;
    double Atk = 0;
    double LoopTime = 0;
    double InterTime = 0;
    int32_t status = 0;
    double Stun = 0;
    int32_t Shape = 0;
    std::vector<double> Limit;
    int32_t Pneed = 0;
    int32_t Cd = 0;
    int32_t BCd = 0;
};

// Rage settings; only the first row is read.
struct Killmod {
    int32_t Id = 0;
    std::string Name;
    double ModReduce = 0;
    double ModIncrease = 0;
    double BehitReduce = 0;
    double ZBehitReduce = 0;
};

// Difficulty curve and level rewards; keyed by lower-case id.
struct Something {
    int32_t id = 0;
    int32_t WhichLevel = 0;
    double EHpIncre = 0;
    double EAtkIncre = 0;
    double ESpeedIncre = 0;
    int32_t ESpeedMax = 0;
    int32_t RepeatLevel = 0;
    double StoreTime = 0;
    int32_t SuccessLevel = 0;
    int32_t SuccessGold = 0;
    int32_t EndBossLevel = 0;
    int32_t EndBOSSgold = 0;
    int32_t EndBOSSdia = 0;
    double BossDeadCard = 0;
    double BossKillCard = 0;
};

using BasicTable = TableOf<Basic>;
using LevelMGTable = TableOf<LevelMG>;
using PlayerTable = TableOf<Player>;
using WeaponTable = TableOf<Weapon>;
using ItemTable = TableOf<Item>;
using WeaponSetTable = TableOf<WeaponSet>;
using BuffTable = TableOf<Buff>;
using SkillTable = TableOf<Skill>;
using KillmodTable = TableOf<Killmod>;
using SomethingTable = TableOf<Something>;
