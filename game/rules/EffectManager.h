// The abilities of one enemy form (ordinary or boss): cool-downs, triggers
// and the one deployer that runs the current cast. Built from one EffectCfg
// id; id 0 (or an id with no row) holds nothing and does nothing. Owned by
// its enemy's rules.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/rules/EffectDeployer.h"

class EnemyObj;
struct Effect;

class EffectManager {
public:
    EffectManager(EnemyObj* owner, int32_t effctId);

    // All cool-downs to 0 and the deployer idle.
    void ResetEffect();
    void Update();

    EnemyObj* enemyObj = nullptr;
    std::vector<int32_t> effctIds;
    std::vector<std::shared_ptr<Effect>> effcts;
    std::vector<float> cdDur;
    CommonEffectDeployer effectDeployer;
    bool hasDeathTrigger = false;
};
