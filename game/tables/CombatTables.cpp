// JSON layouts of the run tables and their one instantiation each.
#include "game/tables/CombatRows.h"
#include "game/tables/TableOfImpl.h"

// clang-format off
LS_LAYOUT(Basic, Id){
    // The entries repeat the member names of Basic, which are also the JSON names, so a rename
    // must be made in the struct, here and in the data. A member added to the struct stays at its
    // default until it is listed here.
    LS_F(Id), LS_F(Level), LS_F(Enemy), LS_F(EnemyScale), LS_F(EnemyTime), LS_F(EnemyCount),
    LS_F(Boss), LS_F(BossCount), LS_F(Multi), LS_F(Size), LS_F(BossEnemy),
    LS_F(BossEnemyScale), LS_F(BossEnemyTime), LS_F(BossEnemyCount), LS_F(AtkRange), LS_F(Map),
    LS_F(CountEnemy), LS_F(RCoinsBasic), LS_F(RCoinsHigh)
} LS_LAYOUT_END(Basic)

LS_LAYOUT(LevelMG, LevelNum){
    // The key is LevelNum, as this record has no Id.
    LS_F(LevelNum), LS_F(LevelRandom), LS_F(Transition), LS_F(Map), LS_F(MapPoint)
} LS_LAYOUT_END(LevelMG)

LS_LAYOUT(Player, Id){
    // Rows are read by position, so their order in the data matters as well as their Id.
    LS_F(Id), LS_F(Name), LS_F(IniData), LS_F(ExpUp), LS_F(ExpK), LS_F(Max)
} LS_LAYOUT_END(Player)

LS_LAYOUT(Weapon, Id){
    // Spellings such as SwordAngel and AtkMaxTimde are part of the data format and must stay as
    // they are. Id is the integer key; WeaponID is a separate text member.
    LS_F(Id), LS_F(Name), LS_F(FSpeed), LS_F(ZFSpeed), LS_F(FSpeedUp), LS_F(FSpeedMax),
    LS_F(Range), LS_F(RangeUp), LS_F(RangeMax), LS_F(ZRange), LS_F(SwordAngel),
    LS_F(SwordRange), LS_F(SwordRangeMax), LS_F(Angel), LS_F(AtkSeg), LS_F(AtkMut),
    LS_F(AtkMaxTimde), LS_F(Speed), LS_F(ZSpeed), LS_F(Atk), LS_F(AtkFloat), LS_F(ZAtk),
    LS_F(PCritical), LS_F(BCritical), LS_F(AtkUp), LS_F(AtkMax), LS_F(Ammo), LS_F(ZAmmo),
    LS_F(AmmoUp), LS_F(AmmoMax), LS_F(BAmmoMax), LS_F(Change), LS_F(ZChange), LS_F(ChangeUp),
    LS_F(ChangeMax), LS_F(Exp1), LS_F(ExpForm), LS_F(Repel), LS_F(ZRepel), LS_F(StoreID),
    LS_F(LanguageID), LS_F(StoreB), LS_F(WeaponID), LS_F(SpeedCN), LS_F(SpeedEN),
    LS_F(LSpeedCN), LS_F(LSpeedEN), LS_F(LiconCN), LS_F(RiconCN), LS_F(LiconEN), LS_F(RiconEN),
    LS_F(ADtimes), LS_F(GetType)
} LS_LAYOUT_END(Weapon)

LS_LAYOUT(Item, Id){
    // ExExp and Data are both whole numbers, unlike the fractional values in most neighbouring
    // records.
    LS_F(Id), LS_F(Name), LS_F(ExExp), LS_F(Data)
} LS_LAYOUT_END(Item)

LS_LAYOUT(WeaponSet, Id){
    // Weapon is an integer member here, not the Weapon record of the same name.
    LS_F(Id), LS_F(FireType), LS_F(Weapon), LS_F(Triggle)
} LS_LAYOUT_END(WeaponSet)

LS_LAYOUT(Buff, Id){
    // Shape is a list of integers here but a single integer in Skill, so the two layouts are not
    // interchangeable.
    LS_F(Id), LS_F(Name), LS_F(Type), LS_F(Range), LS_F(BasOn), LS_F(Atk), LS_F(LoopTime),
    LS_F(InterTime), LS_F(Stun), LS_F(Shape), LS_F(Limit), LS_F(Pneed)
} LS_LAYOUT_END(Buff)

LS_LAYOUT(Skill, Id){
    // status is lower case, unlike its neighbours, and the name must match exactly.
    LS_F(Id), LS_F(Name), LS_F(Type), LS_F(Range), LS_F(BasOn), LS_F(Atk), LS_F(LoopTime),
    LS_F(InterTime), LS_F(status), LS_F(Stun), LS_F(Shape), LS_F(Limit), LS_F(Pneed), LS_F(Cd),
    LS_F(BCd)
} LS_LAYOUT_END(Skill)

LS_LAYOUT(Killmod, Id){
    // ModReduce and the members after it are fractional, so the data may hold values such as 0.5.
    LS_F(Id), LS_F(Name), LS_F(ModReduce), LS_F(ModIncrease), LS_F(BehitReduce),
    LS_F(ZBehitReduce)
} LS_LAYOUT_END(Killmod)

LS_LAYOUT(Something, id){
    // Capitals vary within one group, as in EndBossLevel and EndBOSSgold; keep each as written.
    // ESpeedIncre may be fractional, while ESpeedMax is a whole number.
    LS_F(id), LS_F(WhichLevel), LS_F(EHpIncre), LS_F(EAtkIncre), LS_F(ESpeedIncre),
    LS_F(ESpeedMax), LS_F(RepeatLevel), LS_F(StoreTime), LS_F(SuccessLevel), LS_F(SuccessGold),
    LS_F(EndBossLevel), LS_F(EndBOSSgold), LS_F(EndBOSSdia), LS_F(BossDeadCard),
    LS_F(BossKillCard)
} LS_LAYOUT_END(Something)
// clang-format on
