// JSON layouts of the enemy and boss tables and their one instantiation each.
#include "game/tables/EnemyRows.h"
#include "game/tables/TableOfImpl.h"

// clang-format off
LS_LAYOUT(Enemy, Id){
    // Entries follow the declaration order of the struct, which makes a missing one easy to spot.
    // A new member needs a line in both places, and its type must be one of the six that FieldPtr
    // can hold.
    LS_F(Id), LS_F(Name), LS_F(AtkTaype), LS_F(AtkTrackSpeed), LS_F(Hp), LS_F(MSpeed),
    LS_F(MSpeedUp), LS_F(Wspeed), LS_F(AtkSpeed), LS_F(Atk), LS_F(Coin), LS_F(Reduce),
    LS_F(Skill), LS_F(SPower), LS_F(AsNormal), LS_F(AsBoss), LS_F(AsBossTen),
    LS_F(AtkRangeNum), LS_F(AtkRangeOr), LS_F(Prop), LS_F(Itemid), LS_F(AtkRange),
    LS_F(TenacityOr), LS_F(Tenacity), LS_F(TenacityTime), LS_F(Angry), LS_F(AngryMod),
    LS_F(BossRim), LS_F(IDSkill), LS_F(IDBossSkill)
} LS_LAYOUT_END(Enemy)

LS_LAYOUT(BOSSAI, id){
    // Entries run phase by phase as in the struct. Members without a digit, such as firequantity,
    // atkangel or bombtime, sit among those of their phase and must not be mistaken for shared
    // values.
    LS_F(id), LS_F(BOSSlevel), LS_F(name), LS_F(tenacity), LS_F(Hp1), LS_F(weaponID1),
    LS_F(Atkspeed1), LS_F(Atk1), LS_F(speed1), LS_F(range1), LS_F(atkrange1), LS_F(ammSpeed1),
    LS_F(firenext1), LS_F(alerttime1), LS_F(firequantity), LS_F(firespeed), LS_F(firetime1),
    LS_F(fireharm1), LS_F(Hp2), LS_F(weaponID2), LS_F(Atk2), LS_F(Atkspeed2), LS_F(speed2),
    LS_F(range2), LS_F(alerttime2), LS_F(atkrange2), LS_F(atktrajectory2), LS_F(atkangel),
    LS_F(ammSpeed2), LS_F(firetime2), LS_F(fireAngelChange), LS_F(Hp3), LS_F(weaponID3),
    LS_F(speed3), LS_F(Atk3), LS_F(range3), LS_F(alerttime3), LS_F(laserquantity),
    LS_F(waittime), LS_F(laserangel), LS_F(Langel), LS_F(Langelspeed), LS_F(Rangel),
    LS_F(Rangelspeed), LS_F(dizztime), LS_F(Hp4), LS_F(weaponID4), LS_F(Atkspeed4), LS_F(Atk4),
    LS_F(speed4), LS_F(range4), LS_F(atkrange4), LS_F(ammSpeed4), LS_F(alerttime4),
    LS_F(bombtime), LS_F(bombhurt), LS_F(bombquantity), LS_F(hp5), LS_F(weaponID5),
    LS_F(Atkspeed5), LS_F(Atk5), LS_F(speed5), LS_F(range5), LS_F(atkrange5), LS_F(ammSpeed5),
    LS_F(alert1time5), LS_F(bombtime5), LS_F(bombquantity5), LS_F(firenext5),
    LS_F(alert2time5), LS_F(firequantity5), LS_F(firespeed5), LS_F(firetime5), LS_F(fireharm5),
    LS_F(hp6), LS_F(weaponID6), LS_F(Atkspeed6), LS_F(Atk6), LS_F(speed6), LS_F(alerttime6),
    LS_F(BossSkillRange6), LS_F(BossHurtRange6)
} LS_LAYOUT_END(BOSSAI)

LS_LAYOUT(EnemySkill, Id){
    // The layout check compares counts, not names: the struct has 11 members and this list 11
    // entries. When replacing an entry, make sure each member still appears once.
    LS_F(Id), LS_F(Name), LS_F(TriggerType), LS_F(SkillType), LS_F(AimRange), LS_F(AimTime),
    LS_F(RangeMult), LS_F(RateMult), LS_F(SpeedMult), LS_F(SkillHurt), LS_F(SkillTime)
} LS_LAYOUT_END(EnemySkill)
// clang-format on
