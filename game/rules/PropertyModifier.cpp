/*
 * Turns a ModifyType number and a float into a change on an enemy or the hero. The two Modify
 * functions choose the case, and the small functions below them in the call path change a field or
 * call the object's own method. Nothing is remembered here, so whoever ends a change must pass the
 * same value negated.
 */
#include "game/rules/PropertyModifier.h"

#include <cmath>

#include "game/combat/PlayerCtrl.h"
#include "game/combat/playcontarl.h"
#include "game/enemies/EnemyObj.h"

namespace PropertyModifier {
namespace {
// v >= 0 multiplies, v < 0 divides by |v|: the pair undoes itself.
template <class T>
void Scale(T& field, float v) {
    // With 1.5 a field of 4 becomes 6, and with -1.5 that 6 is divided back to 4.
    if (v >= 0) field = T(field * v);
    else field = T(field / std::fabs(v));
}
}  // namespace

void EMultAtkRange(EnemyObj* e, float v) { Scale(e->AtkRange, v); }
void EAddAtkRange(EnemyObj* e, float v) { e->AtkRange += v; }

void EMultAtkTime(EnemyObj* e, float v) {
    Scale(e->atkspeed, v);
    e->ChangeAniSpeed(v >= 0 ? v : 1.0f / std::fabs(v));
}

void EMultMoveSpeed(EnemyObj* e, float v) { Scale(e->movespeed, v); }
void EAddAtkTime(EnemyObj* e, float v) { e->atkspeed += v; }
void EAddMoveSpeed(EnemyObj* e, float v) { e->movespeed += v; }
// The cast drops the fraction towards zero, so 2.7 heals 2, -2.7 takes 2, and anything between -1
// and 1 does nothing.
void EAddHp(EnemyObj* e, float v) { e->AddHp(int32_t(v)); }
void EDie(EnemyObj* e, float) { e->Die(); }

// Without a current hero the change is dropped, not kept for later.
void PAddHp(float v) {
    if (PlayerCtrl::playcontarl) PlayerCtrl::playcontarl->AddHP(v);
}

void ModifyEnemyProperty(int32_t type, EnemyObj* enemy, float value) {
    if (!enemy) return;
    switch (ModifyType(type)) {
        case ModifyType::MultAtkRange: EMultAtkRange(enemy, value); break;
        case ModifyType::MultAtkTime: EMultAtkTime(enemy, value); break;
        case ModifyType::MultMoveSpeed: EMultMoveSpeed(enemy, value); break;
        case ModifyType::AddAtkRange: EAddAtkRange(enemy, value); break;
        case ModifyType::AddAtkTime: EAddAtkTime(enemy, value); break;
        case ModifyType::AddMoveSpeed: EAddMoveSpeed(enemy, value); break;
        case ModifyType::AddHp: EAddHp(enemy, value); break;
        case ModifyType::Die: EDie(enemy, value); break;
        // None and unknown numbers leave the enemy unchanged.
        default: break;
    }
}

void ModifyPlayerProperty(int32_t type, float value) {
    if (ModifyType(type) == ModifyType::AddHp) PAddHp(value);
}
}  // namespace PropertyModifier
