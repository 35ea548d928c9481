// Where the autoplayer walks: weighted repulsion from nearby enemies (more
// from close ones, ranged attackers and bosses), scored against sampled
// directions whose free length comes from an obstacle probe, so it prefers
// long open lanes, slides along walls instead of into them and stays out
// of corners. Pure: it reads only what it is handed and keeps no state.
#pragma once
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

// Ground-plane points and directions: x is world x, y is world z.
struct SteerThreat {
    engine::Vec2 pos{0};
    float weight = 1;  // 1 for a plain walker; more for ranged and bosses
    float reach = 0;   // its attack range; inside it (plus a margin) it pushes twice as hard
    float radius = 0;  // pushes from this far; 0 = SteerParams::dangerRadius
};

struct SteerParams {
    int directions = 16;          // samples round the circle, the first along +x
    float lookAhead = 6;          // probe length
    float dangerRadius = 6;       // enemies farther than this do not push
    // A push weaker than this is not worth walking for: standing still aims best.
    float calmUrgency = 0.08f;
    float minClearance = 1.2f;    // a lane shorter than this counts as a wall
    float fleeDistance = 4;       // fleeing pays in full only with this much room
    float openWeight = 1.5f;
    float fleeWeight = 1.0f;
    float crowdWeight = 1.2f;     // walking at enemies
    float goalWeight = 0.6f;
    float inertia = 0.15f;        // keeps the last heading against jitter
    float wallPenalty = 10;
};

// Free length along a unit direction from a point, at most maxDist.
using SteerProbe = std::function<float(engine::Vec2 origin, engine::Vec2 dir, float maxDist)>;

struct SteerInput {
    engine::Vec2 hero{0};
    const std::vector<SteerThreat>* threats = nullptr;
    engine::Vec2 previous{0};  // last heading, zero when standing
    engine::Vec2 goal{0};      // wish direction (unit or zero), e.g. toward enemies out of range
    float goalGain = 1;        // more when the goal is a route round walls, which open lanes must not outvote
};

struct SteerResult {
    engine::Vec2 dir{0};         // unit, or zero to stand
    engine::Vec2 repulsion{0};   // summed push of the threats
    float score = 0;
};

namespace AutoSteer {
// The summed push away from the threats.
engine::Vec2 Repulsion(engine::Vec2 hero, const std::vector<SteerThreat>& threats, const SteerParams& p);
// The summed strength of the pushes, whatever their directions.
float Danger(engine::Vec2 hero, const std::vector<SteerThreat>& threats, const SteerParams& p);
// The best heading. With no push and no goal it stands, unless the hero is
// boxed in (half the lanes or more are short), when it walks out.
SteerResult Choose(const SteerInput& in, const SteerProbe& probe, const SteerParams& p = {});
// Sampled direction k of n, counter-clockwise from +x.
engine::Vec2 Direction(int k, int n);
// Length of a ground-plane vector.
inline float Len(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace AutoSteer
