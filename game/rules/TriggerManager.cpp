/*
 * Decides whether an enemy's ability fires by testing its triggers in list order and stopping at
 * the first that fails.
 */
#include "game/rules/TriggerManager.h"

#include "engine/scene/SceneObject.h"
#include "game/enemies/EnemyObj.h"
#include "game/rules/Effect.h"

namespace TriggerManager {
namespace {
bool Holds(EnemyObj* e, int32_t trigger, int32_t value) {
    switch (TriggerType(trigger)) {
        // The value is a percentage: 50 life of 200 is 0.25 and passes a value of 30.
        case TriggerType::LowHpPercent: return e->maxlife > 0 && e->life / e->maxlife <= float(value) / 100.0f;
        case TriggerType::InAttackRange: return e->GetLookLen() < float(value);
        case TriggerType::Death:
            if (e->life > 0) return false;
            // The body vanishes while its last cast plays out.
            if (e->gameObject) e->gameObject->SetActive(false);
            return true;
        default: return false;
    }
}
}  // namespace

bool Trigger(EnemyObj* enemy, const std::vector<int32_t>& triggerIds, const std::vector<int32_t>& triggerValues) {
    if (!enemy || triggerIds.empty()) return false;
    for (size_t i = 0; i < triggerIds.size(); ++i) {
        const int32_t value = i < triggerValues.size() ? triggerValues[i] : 0;
        // Order matters for the death trigger: an earlier failure leaves the body visible, while a
        // later one comes after it was hidden.
        if (!Holds(enemy, triggerIds[i], value)) return false;
    }
    return true;
}
}  // namespace TriggerManager
