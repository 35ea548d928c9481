// A coarse walk grid of the loaded map for the autoplayer: cells blocked by
// obstacles, and a breadth-first distance field toward a target so the
// hero can walk round walls to an enemy he cannot see. Built once per map
// from a blocked-cell test; owns its cells and scratch, which a query
// reuses (a steady frame allocates nothing).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

class AutoNav {
public:
    // Ground-plane rectangle (x, z as x, y) and cell size.
    // `clear`, when given, says whether a straight walk between two
    // neighbouring cell centres is free, so thin walls between free cells count.
    void Build(engine::Vec2 min, engine::Vec2 max, float cell,
               const std::function<bool(engine::Vec2 centre, float half)>& blocked,
               const std::function<bool(engine::Vec2 from, engine::Vec2 to)>& clear = nullptr);
    bool built() const { return m_W > 0; }
    void Clear();

    // Where to walk next from `from` on the way to `to`: a point a few cells
    // down the shortest way. False when either end is off the grid or no
    // way joins them.
    bool NextWaypoint(engine::Vec2 from, engine::Vec2 to, engine::Vec2& waypoint);

    bool Blocked(engine::Vec2 p) const;
    int width() const { return m_W; }
    int height() const { return m_H; }

private:
    int CellOf(engine::Vec2 p) const;  // -1 off the grid
    engine::Vec2 Centre(int cell) const;
    // The nearest free cell within two rings, for ends that stand against a wall.
    int FreeNear(int cell) const;

    engine::Vec2 m_Min{0};
    float m_Cell = 1;
    int m_W = 0, m_H = 0;
    std::vector<uint8_t> m_Blocked;
    std::vector<uint8_t> m_Edges;  // bit k: the step toward neighbour k is clear
    std::vector<int32_t> m_Dist;
    std::vector<int32_t> m_Queue;
    int m_LastTarget = -1;
};
