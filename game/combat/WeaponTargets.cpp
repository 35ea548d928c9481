#include "game/combat/WeaponTargets.h"

#include "engine/core/Time.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/playcontarl.h"

std::function<void(std::vector<WeaponTargets::Target>&)> WeaponTargets::Gather;
std::function<bool(EnemyObj*)> WeaponTargets::IsAlive;
std::function<void(EnemyObj*, const engine::Vec3&, float)> WeaponTargets::BeatBack;
std::function<bool(EnemyObj*, int64_t, bool, bool)> WeaponTargets::Hurt;
std::function<bool(const engine::Vec3&, const engine::Vec3&, float)> WeaponTargets::RayObstacle;
std::function<bool(const engine::Vec3&, const engine::Vec3&)> WeaponTargets::LineObstacle;
std::function<void(int64_t)> WeaponTargets::SuckHp;
std::function<bool(int32_t)> WeaponTargets::HasRogue;
std::function<bool()> WeaponTargets::GuideRunning;
std::function<bool()> WeaponTargets::GuideWaitsForAttack;
std::function<void()> WeaponTargets::GuideAttackResume;

namespace {
struct Cache {
    std::vector<WeaponTargets::Target> list;
    double time = -1;
    int64_t frame = -1;
    bool valid = false;
};
Cache& cache() {
    static Cache c = [] {
        Cache made;
        made.list.reserve(512);
        return made;
    }();
    return c;
}
}  // namespace

// Enemies move only in frame updates, so one copy serves every projectile of
// a physics step; the game clock moves on with each step.
const std::vector<WeaponTargets::Target>& WeaponTargets::Enemies() {
    Cache& c = cache();
    if (c.valid && c.time == engine::Time::time && c.frame == engine::Time::frameCount) return c.list;
    c.list.clear();
    if (Gather) Gather(c.list);
    c.time = engine::Time::time;
    c.frame = engine::Time::frameCount;
    c.valid = true;
    return c.list;
}

void WeaponTargets::Invalidate() { cache().valid = false; }

bool WeaponTargets::Alive(EnemyObj* e) { return e && (!IsAlive || IsAlive(e)); }

void WeaponTargets::Hit(EnemyObj* e, const engine::Vec3& dir, float repel, int64_t suck, int64_t damage, bool crit) {
    if (BeatBack) BeatBack(e, dir, repel);
    if (SuckHp)
        SuckHp(suck);
    else if (PlayerCtrl::playcontarl)
        PlayerCtrl::playcontarl->SuckHp(suck);
    if (Hurt) Hurt(e, damage, crit, false);
}

bool WeaponTargets::WallAlong(const engine::Vec3& origin, const engine::Vec3& dir, float dist) {
    return RayObstacle && dist > 0 && RayObstacle(origin, dir, dist);
}

bool WeaponTargets::WallBetween(const engine::Vec3& a, const engine::Vec3& b) {
    return LineObstacle && LineObstacle(a, b);
}

bool WeaponTargets::Owns(int32_t rogueId) { return HasRogue && HasRogue(rogueId); }

void WeaponTargets::Reset() {
    Gather = nullptr;
    IsAlive = nullptr;
    BeatBack = nullptr;
    Hurt = nullptr;
    RayObstacle = nullptr;
    LineObstacle = nullptr;
    SuckHp = nullptr;
    HasRogue = nullptr;
    GuideRunning = nullptr;
    GuideWaitsForAttack = nullptr;
    GuideAttackResume = nullptr;
    Invalidate();
}
