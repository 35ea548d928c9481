/*
 * Walks the enemy registry once and keeps whichever enemy has the smallest share of its life left.
 */
#include "game/rules/SpecialTragetSelector.h"

#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"

namespace SpecialTragetSelector {
namespace {
float Fraction(const EnemyObj* e) { return e->maxlife > 0 ? e->life / e->maxlife : 0.0f; }
}  // namespace

EnemyObj* ChooseLowHpTarget(EnemyObj* deployer) {
    EnemyObj* best = deployer;
    for (EnemyObj* e : EnemyManager::enemieslist) {
        if (!e) continue;
        // With a null deployer the first registered enemy becomes the start.
        if (!best || Fraction(e) < Fraction(best)) best = e;
    }
    return best;
}
}  // namespace SpecialTragetSelector
