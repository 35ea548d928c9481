// The boss-wave tracker behind the HUD's boss bar: the live bosses of the
// wave, the bar layers and the "X3" count of full bars. Static; it lists
// enemies it does not own and drops them as they die.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class EnemyObj;

struct BossEnemyCore {
    static std::vector<EnemyObj*> bosslist;
    static int32_t bcount;
    static int32_t bossid;
    static float slider0;
    static float slider1;
    static std::string number;
    static int32_t sliderbase;
    static std::string ninfo;

    static void AddBossEnemy(EnemyObj* e);
    // Called whenever a boss's hit points change; when the last one is gone
    // every ordinary enemy left dies with it and the bar closes.
    static void SetBossInfo(EnemyObj* e);
    static void ShowBoss(bool show);
    static void Clear();
};
