// Picks the most wounded enemy: where summoned areas appear. Reads the
// enemy registry only.
#pragma once

class EnemyObj;

namespace SpecialTragetSelector {
// The registered enemy with the lowest life / maxlife, strictly below the
// deployer's; ties keep the earlier one, so the deployer wins them.
EnemyObj* ChooseLowHpTarget(EnemyObj* deployer);
}
