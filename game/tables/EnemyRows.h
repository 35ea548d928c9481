// Rows of the enemy kinds, the final boss's phases and the (unread) enemy
// skill table. Plain records named exactly as the JSON members.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/tables/TableOf.h"

// Enemy ids are positions plus one; pools keep one template per row.
struct Enemy {
    // The key member named in the Enemy layout.
    int32_t Id = 0;
    std::string Name;
    // The spelling is part of the data format: members carry the JSON names, so correcting it here
    // alone would no longer match the table.
    int32_t AtkTaype = 0;
    double AtkTrackSpeed = 0;
    int32_t Hp = 0;
    double MSpeed = 0;
    std::vector<double> MSpeedUp;
    double Wspeed = 0;
    double AtkSpeed = 0;
    int32_t Atk = 0;
    int32_t Coin = 0;
    double Reduce = 0;
    std::vector<int32_t> Skill;
    std::vector<double> SPower;
    // Integers, not flags: the int32_t reader refuses JSON true and false.
    int32_t AsNormal = 0;
    int32_t AsBoss = 0;
    double AsBossTen = 0;
    double AtkRangeNum = 0;
    // A real JSON boolean; 0 or 1 is refused here and in TenacityOr.
    bool AtkRangeOr = false;
    std::vector<double> Prop;
    std::vector<int32_t> Itemid;
    double AtkRange = 0;
    bool TenacityOr = false;
    double Tenacity = 0;
    double TenacityTime = 0;
    double Angry = 0;
    int32_t AngryMod = 0;
    int32_t BossRim = 0;
    int32_t IDSkill = 0;
    int32_t IDBossSkill = 0;
};

// The final boss; the game reads the row with id 1.
struct BOSSAI {
    // Letter case matters throughout this row: id, hp5 and hp6 start in lower case, while Hp1 to
    // Hp4 do not.
    int32_t id = 0;
    int32_t BOSSlevel = 0;
    std::string name;
    double tenacity = 0;
    // phase 1
    int32_t Hp1 = 0;
    int32_t weaponID1 = 0;
    double Atkspeed1 = 0;
    int32_t Atk1 = 0;
    double speed1 = 0;
    double range1 = 0;
    double atkrange1 = 0;
    double ammSpeed1 = 0;
    double firenext1 = 0;
    double alerttime1 = 0;
    // This and firespeed carry no phase digit although they belong to phase 1; firequantity5 and
    // firespeed5 are separate values for phase 5.
    double firequantity = 0;
    double firespeed = 0;
    double firetime1 = 0;
    double fireharm1 = 0;
    // phase 2
    int32_t Hp2 = 0;
    int32_t weaponID2 = 0;
    int32_t Atk2 = 0;
    double Atkspeed2 = 0;
    double speed2 = 0;
    double range2 = 0;
    double alerttime2 = 0;
    double atkrange2 = 0;
    double atktrajectory2 = 0;
    double atkangel = 0;
    double ammSpeed2 = 0;
    double firetime2 = 0;
    double fireAngelChange = 0;
    // phase 3
    int32_t Hp3 = 0;
    int32_t weaponID3 = 0;
    double speed3 = 0;
    // A double, unlike the Atk members of the other phases, so 12.5 is accepted here but would be
    // refused for Atk1.
    double Atk3 = 0;
    double range3 = 0;
    double alerttime3 = 0;
    // Held as a double, so a fractional count passes the reader; code that needs a whole number
    // must convert it.
    double laserquantity = 0;
    double waittime = 0;
    double laserangel = 0;
    double Langel = 0;
    double Langelspeed = 0;
    double Rangel = 0;
    double Rangelspeed = 0;
    double dizztime = 0;
    // phase 4
    int32_t Hp4 = 0;
    int32_t weaponID4 = 0;
    double Atkspeed4 = 0;
    int32_t Atk4 = 0;
    double speed4 = 0;
    double range4 = 0;
    double atkrange4 = 0;
    double ammSpeed4 = 0;
    double alerttime4 = 0;
    // The bomb members without a digit are those of phase 4; bombtime5 and bombquantity5 belong to
    // phase 5, which has no counterpart to bombhurt.
    double bombtime = 0;
    double bombhurt = 0;
    double bombquantity = 0;
    // phase 5
    int32_t hp5 = 0;
    int32_t weaponID5 = 0;
    double Atkspeed5 = 0;
    int32_t Atk5 = 0;
    double speed5 = 0;
    double range5 = 0;
    double atkrange5 = 0;
    double ammSpeed5 = 0;
    // The last digit is the phase and the inner one tells the two alert times of phase 5 apart;
    // the second is alert2time5 below.
    double alert1time5 = 0;
    double bombtime5 = 0;
    double bombquantity5 = 0;
    double firenext5 = 0;
    double alert2time5 = 0;
    double firequantity5 = 0;
    double firespeed5 = 0;
    double firetime5 = 0;
    double fireharm5 = 0;
    // phase 6
    int32_t hp6 = 0;
    int32_t weaponID6 = 0;
    double Atkspeed6 = 0;
    int32_t Atk6 = 0;
    double speed6 = 0;
    double alerttime6 = 0;
    double BossSkillRange6 = 0;
    double BossHurtRange6 = 0;
};

// Still loaded with the other tables by Table::Init, so a malformed row here stops loading even
// though the game does not read it.
struct EnemySkill {
    int32_t Id = 0;
    std::string Name;
    int32_t TriggerType = 0;
    int32_t SkillType = 0;
    double AimRange = 0;
    double AimTime = 0;
    double RangeMult = 0;
    double RateMult = 0;
    double SpeedMult = 0;
    int32_t SkillHurt = 0;
    double SkillTime = 0;
};

using EnemyTable = TableOf<Enemy>;
using BOSSAITable = TableOf<BOSSAI>;
using EnemySkillTable = TableOf<EnemySkill>;
