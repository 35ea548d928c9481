// The closed set of property changes the effect rules and buffs make to an
// enemy or the hero, each a ModifyType with one float value. Applying the
// same type with the value negated undoes a change (that is how a buff
// ends); Die cannot be undone. Holds no state.
#pragma once
#include <cstdint>

class EnemyObj;

enum class ModifyType : int32_t {
    None = 0,
    MultAtkRange = 1,
    MultAtkTime = 2,
    MultMoveSpeed = 3,
    AddAtkRange = 4,
    AddAtkTime = 5,
    AddMoveSpeed = 6,
    AddHp = 7,
    Die = 8,
};

namespace PropertyModifier {
void ModifyEnemyProperty(int32_t type, EnemyObj* enemy, float value);
// Only AddHp reaches the hero: a heal, or a hit when negative.
void ModifyPlayerProperty(int32_t type, float value);

void EMultAtkRange(EnemyObj* enemy, float value);
void EAddAtkRange(EnemyObj* enemy, float value);
void EMultAtkTime(EnemyObj* enemy, float value);
void EMultMoveSpeed(EnemyObj* enemy, float value);
void EAddAtkTime(EnemyObj* enemy, float value);
void EAddMoveSpeed(EnemyObj* enemy, float value);
void EAddHp(EnemyObj* enemy, float value);
void EDie(EnemyObj* enemy, float value);
void PAddHp(float value);
}  // namespace PropertyModifier
