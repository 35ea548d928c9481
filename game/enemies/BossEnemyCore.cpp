/*
 * Turns the hit points of the current boss into layered bar values held in statics, then
 * broadcasts that they changed. Adding a boss lists it once and makes it the one shown; a later
 * life change on another listed boss switches the bar to that one. When the last listed boss dies,
 * the rest of the wave is killed and the bar closes.
 */
#include "game/enemies/BossEnemyCore.h"

#include <algorithm>
#include <cmath>

#include "game/enemies/EnemiesHooks.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyObj.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"

std::vector<EnemyObj*> BossEnemyCore::bosslist;
int32_t BossEnemyCore::bcount = 0;
int32_t BossEnemyCore::bossid = 0;
float BossEnemyCore::slider0 = 0;
float BossEnemyCore::slider1 = 0;
std::string BossEnemyCore::number;
int32_t BossEnemyCore::sliderbase = 250;
std::string BossEnemyCore::ninfo = "X{0}";

void BossEnemyCore::AddBossEnemy(EnemyObj* e) {
    if (!e) return;
    if (std::find(bosslist.begin(), bosslist.end(), e) == bosslist.end()) bosslist.push_back(e);
    SetBossInfo(e);
    ShowBoss(true);
}

void BossEnemyCore::ShowBoss(bool show) {
    if (!show) {
        Msger::Broadcast(GMsg::BossComing, std::any(false));
        bosslist.clear();
    }
    bcount = int32_t(bosslist.size());
}

void BossEnemyCore::Clear() {
    bosslist.clear();
    bcount = 0;
}

// Replaces the first {0} only, so "X{0}" with 2 gives "X2"; a pattern without it gets the number
// appended.
static std::string Format(const std::string& pattern, int64_t n) {
    std::string out = pattern;
    const size_t at = out.find("{0}");
    if (at == std::string::npos) return out + std::to_string(n);
    return out.replace(at, 3, std::to_string(n));
}

void BossEnemyCore::SetBossInfo(EnemyObj* e) {
    if (!e) return;
    if (e->life <= 0) {
        std::erase(bosslist, e);
        if (bosslist.empty()) {
            auto& list = EnemyManager::enemieslist;
            for (int i = int(list.size()) - 1; i >= 0; --i) {
                EnemyObj* o = list[size_t(i)];
                if (o->isboss) continue;
                o->life -= 1e9f;
                EnemiesCalls::ShowHitText(o->AnchorPos(), 999999999, false, "Dead");
            }
            // Returning here skips the refresh broadcast, so the bar statics keep their last
            // values.
            ShowBoss(false);
            return;
        }
        // Another boss is still listed, so the bar moves to the earliest added one.
        e = bosslist.front();
    }
    bossid = e->_id;
    // A boss without hit points (bad row) still gets a bar of one point.
    sliderbase = e->maxlife < 250 ? std::max(1, int32_t(e->maxlife)) : 250;
    number = Format(ninfo, int64_t(e->life / float(sliderbase)));
    slider1 = std::fmod(e->life, float(sliderbase)) / float(sliderbase);
    // With layers of 250, life 600 gives X2 and slider1 0.4; exactly 500 leaves no remainder and
    // shows a full 1, while 250 or less gives 0 and leaves slider0 to show the last layer.
    if (!(e->life > float(sliderbase))) slider1 = 0;
    else if (slider1 <= 0) slider1 = 1;
    slider0 = std::min(1.0f, e->life / float(sliderbase));
    bcount = int32_t(bosslist.size());
    Msger::Broadcast(GMsg::RefreshBossInfo);
}
