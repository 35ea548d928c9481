// When an enemy's ability fires: every trigger of the list must hold, each
// with the value at the same index; an empty list never fires. Checking
// the death trigger also hides the dying body at once. Holds no state.
#pragma once
#include <cstdint>
#include <vector>

class EnemyObj;

namespace TriggerManager {
bool Trigger(EnemyObj* enemy, const std::vector<int32_t>& triggerIds, const std::vector<int32_t>& triggerValues);
}
