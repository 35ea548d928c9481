// What the guns and their projectiles see of a running level: the live
// enemies (position, hit radius, alive), the hits they hand out, the walls,
// life steal and the run's upgrades and tutorial. The enemies, the hero and
// physics fill the hooks at install; tests plug in a small world of their
// own. Owns only a per-step copy of the enemy list; never keeps an enemy.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

class EnemyObj;

struct WeaponTargets {
    struct Target {
        EnemyObj* obj = nullptr;
        engine::Vec3 pos{0};
        float radius = 0;
    };

    // Appends every enemy of the registry in registry order.
    static std::function<void(std::vector<Target>&)> Gather;
    // False for an enemy that is dead but not yet removed, or parked.
    static std::function<bool(EnemyObj*)> IsAlive;
    static std::function<void(EnemyObj*, const engine::Vec3& dir, float repel)> BeatBack;
    // Returns whether the enemy died.
    static std::function<bool(EnemyObj*, int64_t h, bool crit, bool boom)> Hurt;

    // Walls: the first collider along a ray / between two points carries the
    // obstacle tag.
    static std::function<bool(const engine::Vec3& origin, const engine::Vec3& dir, float dist)> RayObstacle;
    static std::function<bool(const engine::Vec3& a, const engine::Vec3& b)> LineObstacle;

    // Life steal after a hit of `atk`; empty = the hero's own.
    static std::function<void(int64_t atk)> SuckHp;
    // Whether an upgrade of this id is held this run.
    static std::function<bool(int32_t rogueId)> HasRogue;
    // The operation tutorial: running, waiting for an attack, and its step.
    static std::function<bool()> GuideRunning;
    static std::function<bool()> GuideWaitsForAttack;
    static std::function<void()> GuideAttackResume;

    // The enemies of this physics step (or frame); rebuilt when the game
    // clock moved or after Invalidate. Never null; empty without enemies.
    static const std::vector<Target>& Enemies();
    static void Invalidate();
    // The indices into Enemies() of the targets whose flat distance (x and
    // z) from `p` is below their hit radius plus `reach`, highest first: the
    // order a walk from the back of the list meets them. The step's list does
    // not change while a projectile works through them, so the hits are
    // exactly those of a walk over the whole list. Fills `out`; allocates
    // only when `out` must grow.
    static void Near(const engine::Vec3& p, float reach, std::vector<uint32_t>& out);

    // The hooks with their neutral answers.
    static bool Alive(EnemyObj* e);
    static void Hit(EnemyObj* e, const engine::Vec3& dir, float repel, int64_t suck, int64_t damage, bool crit);
    static bool WallAlong(const engine::Vec3& origin, const engine::Vec3& dir, float dist);
    static bool WallBetween(const engine::Vec3& a, const engine::Vec3& b);
    static bool Owns(int32_t rogueId);

    static void Reset();
};
