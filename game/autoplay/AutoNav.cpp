/*
 * Lays a grid of square cells over a map rectangle and finds the next point to walk to by
 * following a breadth-first distance field downhill. Build records through the caller's two tests
 * which cells and which single steps are open; NextWaypoint floods distances outward from the
 * goal's cell, then walks down them from the start's cell. The field stays in m_Dist while the
 * goal cell is unchanged, so repeated queries toward a still target skip the flood.
 */
#include "game/autoplay/AutoNav.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {
constexpr int kLookAhead = 3;  // cells down the way the waypoint lies
constexpr int kMaxSide = 256;
// The four straight steps come first and the diagonals from index 4 on; the k >= 4 test in
// NextWaypoint and the bits of m_Edges depend on this order.
constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDy[8] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr int kBack[8] = {1, 0, 3, 2, 7, 6, 5, 4};  // the opposite of each step
}  // namespace

void AutoNav::Clear() {
    m_W = m_H = 0;
    m_Blocked.clear();
    m_Dist.clear();
    // No goal cell is negative, so the next query floods again instead of reading a field laid for
    // another grid.
    m_LastTarget = -1;
}

void AutoNav::Build(Vec2 min, Vec2 max, float cell, const std::function<bool(Vec2, float)>& blocked,
                    const std::function<bool(Vec2, Vec2)>& clear) {
    Clear();
    // Written as negated comparisons so that a NaN is turned away too; the grid then stays empty
    // and built() is false.
    if (!(cell > 0) || !(max.x > min.x) || !(max.y > min.y)) return;
    m_Min = min;
    m_Cell = cell;
    // A width of 20.5 with cells of 1 gives 21 columns; past 256 columns the far part is left off
    // the grid.
    m_W = std::min(kMaxSide, int(std::ceil((max.x - min.x) / cell)));
    m_H = std::min(kMaxSide, int(std::ceil((max.y - min.y) / cell)));
    const size_t n = size_t(m_W) * size_t(m_H);
    m_Blocked.assign(n, 0);
    m_Dist.assign(n, -1);
    m_Queue.assign(n, 0);
    for (int i = 0; i < int(n); ++i) m_Blocked[size_t(i)] = blocked && blocked(Centre(i), cell * 0.5f) ? 1 : 0;
    m_Edges.assign(n, 0xff);
    if (!clear) return;
    for (int i = 0; i < int(n); ++i) {
        if (m_Blocked[size_t(i)]) continue;
        const int cx = i % m_W, cy = i / m_W;
        for (int k = 0; k < 8; ++k) {
            const int x = cx + kDx[k], y = cy + kDy[k];
            if (x < 0 || y < 0 || x >= m_W || y >= m_H) continue;
            if (!clear(Centre(i), Centre(y * m_W + x))) m_Edges[size_t(i)] &= uint8_t(~(1u << k));
        }
    }
}

int AutoNav::CellOf(Vec2 p) const {
    if (m_W <= 0) return -1;
    // Floor rather than a plain cast: -0.3 must become -1 and fall off the grid, where a cast
    // would make it cell 0.
    const int x = int(std::floor((p.x - m_Min.x) / m_Cell));
    const int y = int(std::floor((p.y - m_Min.y) / m_Cell));
    if (x < 0 || y < 0 || x >= m_W || y >= m_H) return -1;
    return y * m_W + x;
}

Vec2 AutoNav::Centre(int cell) const {
    return {m_Min.x + (float(cell % m_W) + 0.5f) * m_Cell, m_Min.y + (float(cell / m_W) + 0.5f) * m_Cell};
}

bool AutoNav::Blocked(Vec2 p) const {
    const int c = CellOf(p);
    return c < 0 || m_Blocked[size_t(c)];
}

int AutoNav::FreeNear(int cell) const {
    if (cell < 0 || !m_Blocked[size_t(cell)]) return cell;
    const int cx = cell % m_W, cy = cell / m_W;
    for (int r = 1; r <= 2; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || y < 0 || x >= m_W || y >= m_H) continue;
                if (!m_Blocked[size_t(y * m_W + x)]) return y * m_W + x;
            }
    return -1;
}

bool AutoNav::NextWaypoint(Vec2 from, Vec2 to, Vec2& waypoint) {
    const int start = FreeNear(CellOf(from));
    const int goal = FreeNear(CellOf(to));
    if (start < 0 || goal < 0) return false;
    if (goal != m_LastTarget) {
        // Distances from the target outward; diagonal steps only past two free sides.
        std::fill(m_Dist.begin(), m_Dist.end(), -1);
        size_t head = 0, tail = 0;
        m_Dist[size_t(goal)] = 0;
        // A cell gets its distance before it is queued, so it enters once and n slots are enough.
        m_Queue[tail++] = goal;
        while (head < tail) {
            const int c = m_Queue[head++];
            const int cx = c % m_W, cy = c / m_W;
            for (int k = 0; k < 8; ++k) {
                const int x = cx + kDx[k], y = cy + kDy[k];
                if (x < 0 || y < 0 || x >= m_W || y >= m_H) continue;
                const int nc = y * m_W + x;
                if (m_Blocked[size_t(nc)] || m_Dist[size_t(nc)] >= 0) continue;
                // The walk goes from nc to c: the step back along k reversed must be clear.
                if (!(m_Edges[size_t(nc)] & (1u << kBack[k]))) continue;
                if (k >= 4 && (m_Blocked[size_t(cy * m_W + x)] || m_Blocked[size_t(y * m_W + cx)])) continue;
                m_Dist[size_t(nc)] = m_Dist[size_t(c)] + 1;
                m_Queue[tail++] = nc;
            }
        }
        m_LastTarget = goal;
    }
    if (m_Dist[size_t(start)] < 0) return false;
    int c = start;
    // The goal has distance 0, so a start two steps away ends on the goal before the look-ahead is
    // used up.
    for (int step = 0; step < kLookAhead && m_Dist[size_t(c)] > 0; ++step) {
        const int cx = c % m_W, cy = c / m_W;
        int best = c;
        for (int k = 0; k < 8; ++k) {
            const int x = cx + kDx[k], y = cy + kDy[k];
            if (x < 0 || y < 0 || x >= m_W || y >= m_H) continue;
            const int nc = y * m_W + x;
            const int32_t d = m_Dist[size_t(nc)];
            if (d >= 0 && d < m_Dist[size_t(best)] && (m_Edges[size_t(c)] & (1u << k))) best = nc;
        }
        if (best == c) break;
        c = best;
    }
    waypoint = Centre(c);
    return true;
}
