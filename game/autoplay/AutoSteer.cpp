#include "game/autoplay/AutoSteer.h"

#include <algorithm>
#include <array>
#include <cmath>

using engine::Vec2;

namespace {
constexpr int kMaxDirections = 64;

using AutoSteer::Len;
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

namespace AutoSteer {

Vec2 Direction(int k, int n) {
    const float a = 6.28318530718f * float(k) / float(std::max(1, n));
    return {std::cos(a), std::sin(a)};
}

namespace {
// How hard one threat pushes a hero at distance d.
float Push(const SteerThreat& t, float d, const SteerParams& p) {
    const float radius = t.radius > 0 ? t.radius : p.dangerRadius;
    if (d >= radius) return 0;
    const float c = 1 - d / radius;
    float push = t.weight * c * c;
    if (d < t.reach + 1) push *= 2;
    return push;
}
}  // namespace

Vec2 Repulsion(Vec2 hero, const std::vector<SteerThreat>& threats, const SteerParams& p) {
    Vec2 r{0};
    for (const SteerThreat& t : threats) {
        const Vec2 away = hero - t.pos;
        const float d = Len(away);
        // Standing on top of an enemy has no "away"; any fixed side will do.
        const Vec2 u = d > 1e-4f ? away / d : Vec2(1, 0);
        r += u * Push(t, d, p);
    }
    return r;
}

float Danger(Vec2 hero, const std::vector<SteerThreat>& threats, const SteerParams& p) {
    float sum = 0;
    for (const SteerThreat& t : threats) sum += Push(t, Len(hero - t.pos), p);
    return sum;
}

SteerResult Choose(const SteerInput& in, const SteerProbe& probe, const SteerParams& p) {
    static const std::vector<SteerThreat> kNone;
    const std::vector<SteerThreat>& threats = in.threats ? *in.threats : kNone;
    const int n = std::clamp(p.directions, 4, kMaxDirections);
    SteerResult out;
    out.repulsion = Repulsion(in.hero, threats, p);
    // Urgency is the danger all round, not the net push: two enemies on
    // opposite sides cancel out, yet standing between them is the worst.
    const float urgency = std::min(Danger(in.hero, threats, p), 2.0f);
    const float net = Len(out.repulsion);
    const Vec2 flee = net > 1e-4f ? out.repulsion / net : Vec2(0);

    std::array<float, kMaxDirections> free{};
    int shortLanes = 0;
    for (int k = 0; k < n; ++k) {
        free[size_t(k)] = probe ? std::clamp(probe(in.hero, Direction(k, n), p.lookAhead), 0.0f, p.lookAhead) : p.lookAhead;
        if (free[size_t(k)] < 2 * p.minClearance) ++shortLanes;
    }
    // Corners and dead ends are where a crowd traps the hero: don't wait there.
    const bool boxedIn = 2 * shortLanes >= n;
    const bool hasGoal = Len(in.goal) > 1e-4f;
    if (urgency < p.calmUrgency && !hasGoal && !boxedIn) return out;

    float best = -1e30f;
    for (int k = 0; k < n; ++k) {
        const Vec2 u = Direction(k, n);
        const float f = free[size_t(k)] / p.lookAhead;
        const float side = (free[size_t((k + 1) % n)] + free[size_t((k + n - 1) % n)]) / p.lookAhead;
        // A lane whose neighbours are short runs into a corner.
        float score = p.openWeight * (0.5f * f + 0.25f * side);
        if (free[size_t(k)] < p.minClearance) score -= p.wallPenalty;
        // Fleeing toward a wall buys nothing past the wall.
        const float room = std::min(1.0f, free[size_t(k)] / p.fleeDistance);
        score += urgency * p.fleeWeight * Dot(u, flee) * room;
        float crowd = 0;
        for (const SteerThreat& t : threats) {
            const Vec2 to = t.pos - in.hero;
            const float d = Len(to);
            const float radius = t.radius > 0 ? t.radius : p.dangerRadius;
            if (d >= radius || d < 1e-4f) continue;
            crowd += t.weight * std::max(0.0f, Dot(u, to / d)) * (1 - d / radius);
        }
        score -= p.crowdWeight * crowd;
        if (hasGoal) score += p.goalWeight * in.goalGain * Dot(u, in.goal);
        score += p.inertia * Dot(u, in.previous);
        // Ties keep the earlier sample, so the same world gives the same heading.
        if (score > best) {
            best = score;
            out.dir = u;
        }
    }
    out.score = best;
    return out;
}

}  // namespace AutoSteer
