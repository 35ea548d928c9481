#include "game/combat/WeaponTargets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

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
// The step's targets by flat cell, built on the first Near of a step: a
// projectile then tests the few targets around it, not the whole crowd.
// Cells hash into a fixed number of buckets; a shared bucket only adds
// candidates, which the caller's own distance test turns away.
class CellIndex {
public:
    void Build(const std::vector<WeaponTargets::Target>& list) {
        m_reachAll.clear();
        m_maxRadius = 0;
        for (const auto& t : list)
            if (std::isfinite(t.radius)) m_maxRadius = std::max(m_maxRadius, t.radius);
        m_cell = std::max(m_maxRadius, kMinCell);
        m_start.fill(0);
        for (uint32_t i = 0; i < list.size(); ++i)
            if (Placed(list[i])) ++m_start[Bucket(Cell(list[i].pos.x), Cell(list[i].pos.z)) + 1];
        for (size_t b = 0; b < kBuckets; ++b) m_start[b + 1] += m_start[b];
        m_items.resize(m_start[kBuckets]);
        std::array<uint32_t, kBuckets> fill;
        std::copy(m_start.begin(), m_start.end() - 1, fill.begin());
        for (uint32_t i = 0; i < list.size(); ++i) {
            const auto& t = list[i];
            if (Placed(t)) m_items[fill[Bucket(Cell(t.pos.x), Cell(t.pos.z))]++] = i;
            else if (t.radius > 0 && std::isfinite(t.pos.x) && std::isfinite(t.pos.z)) m_reachAll.push_back(i);
        }
        m_count = uint32_t(list.size());
    }

    // The targets of `list` (the one built from) that `p` touches, highest first.
    void Near(const std::vector<WeaponTargets::Target>& list, const engine::Vec3& p, float reach,
              std::vector<uint32_t>& out) const {
        out.clear();
        // Each target is listed at most once: room for all of them, so only
        // a crowd bigger than any before grows the list.
        out.reserve(m_count);
        if (!std::isfinite(p.x) || !std::isfinite(p.z)) return;
        const auto touches = [&](uint32_t i) {
            const WeaponTargets::Target& t = list[i];
            return engine::DistanceXZ(p, t.pos) < t.radius + reach;
        };
        // Padded, so rounding in the distance never meets a target left out.
        const float r = (m_maxRadius + std::max(0.0f, reach)) * 1.001f + 1e-3f;
        const int x0 = Cell(p.x - r), x1 = Cell(p.x + r), z0 = Cell(p.z - r), z1 = Cell(p.z + r);
        if (!std::isfinite(r) || int64_t(x1 - x0 + 1) * int64_t(z1 - z0 + 1) > int64_t(kMaxQueryCells)) {
            for (uint32_t i = m_count; i-- > 0;)
                if (touches(i)) out.push_back(i);
            return;
        }
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                const uint32_t b = Bucket(x, z);
                for (uint32_t k = m_start[b]; k < m_start[b + 1]; ++k)
                    if (touches(m_items[k])) out.push_back(m_items[k]);
            }
        for (const uint32_t i : m_reachAll)
            if (touches(i)) out.push_back(i);
        // Two cells of one query may share a bucket: its targets came twice.
        std::sort(out.begin(), out.end(), std::greater<>());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    static constexpr size_t kBuckets = 1024;
    static constexpr size_t kMaxQueryCells = 64;
    static constexpr float kMinCell = 1.0f;
    // Far-off coordinates share the edge cells; that only adds candidates.
    static constexpr float kCellLimit = 1 << 20;

    // A target with a finite place and radius; one that reaches everywhere
    // is always a candidate, one that reaches nowhere never is.
    static bool Placed(const WeaponTargets::Target& t) {
        return std::isfinite(t.pos.x) && std::isfinite(t.pos.z) && std::isfinite(t.radius);
    }
    int Cell(float v) const { return int(std::clamp(std::floor(v / m_cell), -kCellLimit, kCellLimit)); }
    static uint32_t Bucket(int x, int z) {
        return (uint32_t(x) * 73856093u ^ uint32_t(z) * 19349663u) & uint32_t(kBuckets - 1);
    }

    float m_maxRadius = 0, m_cell = kMinCell;
    uint32_t m_count = 0;
    std::array<uint32_t, kBuckets + 1> m_start{};
    std::vector<uint32_t> m_items, m_reachAll;
};

struct Cache {
    std::vector<WeaponTargets::Target> list;
    double time = -1;
    int64_t frame = -1;
    bool valid = false;
    CellIndex cells;
    bool cellsBuilt = false;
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
    c.cellsBuilt = false;
    return c.list;
}

void WeaponTargets::Near(const engine::Vec3& p, float reach, std::vector<uint32_t>& out) {
    const std::vector<Target>& list = Enemies();
    Cache& c = cache();
    if (!c.cellsBuilt) {
        c.cells.Build(list);
        c.cellsBuilt = true;
    }
    c.cells.Near(list, p, reach, out);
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
