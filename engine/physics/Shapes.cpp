/*
 * Answers exact geometric questions about boxes, spheres and upright capsules in world space:
 * bounds, containment, closest points, ray hits, overlap and push-out. The factories fill a
 * WorldShape, and the queries then switch on its kind. Box work mostly happens in the box's own
 * frame through ToLocal, while sphere and capsule work reduces to distances from a centre or a
 * core segment, compared with the radius. Containment and overlap allow kEps of slack, but
 * ClosestPoint and Bounds use the true surface. Nothing is kept between calls, so results depend
 * on the arguments alone.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Surfaces are thickened by this much so a point computed onto a face (a
// ray along the ground, a box resting at y = 0) reads as touching.
constexpr float kEps = 1e-4f;

// Plain dot products are enough only because the axes are perpendicular and of unit length, as Box
// leaves them when given a unit quaternion. FromLocal undoes this under the same condition.
Vec3 ToLocal(const WorldShape& b, const Vec3& p) {
    const Vec3 d = p - b.center;
    return {glm::dot(d, b.axis[0]), glm::dot(d, b.axis[1]), glm::dot(d, b.axis[2])};
}

Vec3 FromLocal(const WorldShape& b, const Vec3& l) {
    return b.center + b.axis[0] * l.x + b.axis[1] * l.y + b.axis[2] * l.z;
}

// Entry and exit of the line o + t*d through the box thickened by `pad`.
bool SlabInterval(const WorldShape& b, const Vec3& o, const Vec3& d, float& tEnter, float& tExit, int& enterAxis,
                  float pad = kEps) {
    const Vec3 lo = ToLocal(b, o);
    // A direction has no position, so it is projected without subtracting the centre.
    const Vec3 ld = {glm::dot(d, b.axis[0]), glm::dot(d, b.axis[1]), glm::dot(d, b.axis[2])};
    tEnter = -INFINITY;
    tExit = INFINITY;
    enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float h = b.half[i] + pad;
        // A line parallel to this pair of faces would divide by almost zero. It either misses the
        // slab for good or lies in it throughout, and then sets no limit on t.
        if (std::fabs(ld[i]) < 1e-12f) {
            if (std::fabs(lo[i]) > h) return false;
            continue;
        }
        // With h = 1, an origin at -3 and a direction of +1 give t0 = 2 and t1 = 4. From the same
        // origin, a direction of -1 gives -2 and -4, hence the swap. t counts in lengths of d,
        // which need not be a unit vector here.
        float t0 = (-h - lo[i]) / ld[i];
        float t1 = (h - lo[i]) / ld[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = i;
        }
        tExit = std::min(tExit, t1);
        // The line is inside the box only while it is inside all three slabs, so entering one
        // after leaving another is a miss. Negative times are kept; callers decide whether a box
        // behind the origin counts.
        if (tEnter > tExit) return false;
    }
    return true;
}

// Solves t*t + 2*b*t + cc = 0, which needs d to be a unit vector. A centre 5 straight ahead with
// radius 1 gives b = -5, cc = 24, disc = 1 and t = 4. An origin inside the sphere gives a negative
// t and so no entry.
bool RaySphereEntry(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
    const Vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc > 0 && b > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

// Closest pair between a segment and a box, by a golden-section search on
// the segment parameter (the distance to a convex set is convex along a line).
float SegmentBoxClosest(const WorldShape& box, const Vec3& a, const Vec3& b, Vec3& segPoint, Vec3& boxPoint) {
    const Vec3 ab = b - a;
    // Upright segment against an upright box (a capsule beside a wall, the
    // usual case): the heights and the ground-plane offsets part cleanly.
    if (ab.x == 0 && ab.z == 0 && std::fabs(box.axis[1].y) > 0.99999f) {
        const float bottom = box.center.y - box.half[1], top = box.center.y + box.half[1];
        const float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        float y;
        // Either the end facing the box is nearest, or the heights overlap and the middle of the
        // shared span is taken. A box from 0 to 1 and a segment from 0.5 to 1.5 share 0.5 to 1, so
        // y = 0.75.
        if (hi < bottom)
            y = hi;
        else if (lo > top)
            y = lo;
        else
            y = 0.5f * (std::max(lo, bottom) + std::min(hi, top));
        segPoint = Vec3(a.x, y, a.z);
        boxPoint = box.ClosestPoint(segPoint);
        return glm::length(segPoint - boxPoint);
    }
    const float len = glm::length(ab);
    if (len > 1e-7f) {
        float t0, t1;
        int axis;
        // The direction is ab itself, so 0 to 1 is the segment. If any of that lies in the box,
        // both points become the middle of the inner stretch and the distance is 0, which
        // CapsulePenetration takes as its sign to leave by a face.
        if (SlabInterval(box, a, ab, t0, t1, axis) && t1 >= 0 && t0 <= 1) {
            const float t = 0.5f * (std::max(t0, 0.f) + std::min(t1, 1.f));
            segPoint = boxPoint = a + ab * t;
            return 0;
        }
    }
    auto dist = [&](float t) {
        const Vec3 p = a + ab * t;
        return glm::length(p - box.ClosestPoint(p));
    };
    float lo = 0, hi = 1;
    if (len > 1e-7f) {
        constexpr float g = 0.6180339887f;
        float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
        float f1 = dist(x1), f2 = dist(x2);
        // Each step drops the part beyond the worse probe. The golden ratio lets the surviving
        // probe serve again, so a step costs one new distance. The range shrinks by 0.618 each
        // time and falls below 1e-5 after about 24 steps, within the cap of 28.
        for (int i = 0; i < 28 && hi - lo > 1e-5f; ++i) {
            if (f1 <= f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - g * (hi - lo);
                f1 = dist(x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + g * (hi - lo);
                f2 = dist(x2);
            }
        }
    }
    float t = 0.5f * (lo + hi);
    // The ends are often the answer (a capsule standing beside a low box).
    if (dist(0) <= dist(t)) t = 0;
    if (dist(1) < dist(t)) t = 1;
    segPoint = a + ab * t;
    boxPoint = box.ClosestPoint(segPoint);
    return glm::length(segPoint - boxPoint);
}

// Separating-axis test: two boxes are apart exactly when some face normal of either, or some cross
// product of their edges, shows a gap. R holds b's axes as seen from a, so everything is measured
// in a's frame.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(a.axis[i], b.axis[j]);
            // Parallel edges have a cross product near zero, where rounding could pass for a gap.
            // This small addition widens the radii enough to hide it.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    const Vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
    const Vec3& ea = a.half;
    const Vec3& eb = b.half;
    // Face normals of a. For aligned boxes with half extents of 1 and centres 2.5 apart on x, 2.5
    // exceeds 1 + 1, so they are apart.
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i], rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ra + rb + kEps) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j], rb = eb[j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb + kEps) return false;
    }
    // The nine edge pairs, needed for tilted boxes that pass edge to edge with no gap along a face
    // normal. The axes are not normalised, but both sides of the comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            const float tt = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (tt > ra + rb + kEps) return false;
        }
    }
    return true;
}

// fromOther must have length dist, since dividing by it is what makes the normal a unit vector. A
// reach of 0.5 and a distance of 0.3 give a depth of 0.2. A bare touch is no penetration and
// leaves out unchanged.
bool FromSeparation(const Vec3& fromOther, float dist, float reach, Penetration& out) {
    const float depth = reach - dist;
    if (depth <= 0) return false;
    // Exactly coincident centres: any sideways push will do, keep it level.
    out.normal = dist > 1e-6f ? fromOther / dist : Vec3(0, 0, -1);
    out.depth = depth;
    return true;
}

}  // namespace

WorldShape WorldShape::Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    // A negative extent would turn the clamp range in ClosestPoint inside out.
    s.half = glm::abs(halfExtents);
    s.axis[0] = rotation * Vec3(1, 0, 0);
    s.axis[1] = rotation * Vec3(0, 1, 0);
    s.axis[2] = rotation * Vec3(0, 0, 1);
    return s;
}

WorldShape WorldShape::Sphere(const Vec3& center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    return s;
}

WorldShape WorldShape::Capsule(const Vec3& center, float radius, float height) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.radius = std::fabs(radius);
    // The height includes both round ends. Radius 0.5 and height 2 leave a half segment of 0.5; a
    // height below the diameter clamps to 0 and gives a sphere.
    s.halfSegment = std::max(0.f, 0.5f * std::fabs(height) - s.radius);
    return s;
}

Aabb WorldShape::Bounds() const {
    switch (kind) {
    case ShapeKind::Box: {
        Vec3 e(0);
        // Each axis adds its own reach along x, y and z. A unit-half box turned 45 degrees about y
        // reaches about 1.414 in x and z, and still 1 in y.
        for (int i = 0; i < 3; ++i) e += glm::abs(axis[i]) * half[i];
        return {center - e, center + e};
    }
    case ShapeKind::Sphere:
        return {center - Vec3(radius), center + Vec3(radius)};
    case ShapeKind::Capsule:
        return {center - Vec3(radius, radius + halfSegment, radius), center + Vec3(radius, radius + halfSegment, radius)};
    }
    return {};
}

bool WorldShape::ContainsPoint(const Vec3& p) const {
    switch (kind) {
    case ShapeKind::Box: {
        const Vec3 l = ToLocal(*this, p);
        return std::fabs(l.x) <= half.x + kEps && std::fabs(l.y) <= half.y + kEps && std::fabs(l.z) <= half.z + kEps;
    }
    case ShapeKind::Sphere:
        return glm::length(p - center) <= radius + kEps;
    case ShapeKind::Capsule:
        return glm::length(p - ClosestPointOnSegment(segmentA(), segmentB(), p)) <= radius + kEps;
    }
    return false;
}

Vec3 WorldShape::ClosestPoint(const Vec3& p) const {
    switch (kind) {
    case ShapeKind::Box: {
        const Vec3 l = glm::clamp(ToLocal(*this, p), -half, half);
        return FromLocal(*this, l);
    }
    case ShapeKind::Sphere: {
        const Vec3 d = p - center;
        const float len = glm::length(d);
        // A point inside is its own closest point. That branch also covers p at the centre, where
        // the division would be by zero.
        return len <= radius ? p : center + d * (radius / len);
    }
    case ShapeKind::Capsule: {
        const Vec3 q = ClosestPointOnSegment(segmentA(), segmentB(), p);
        const Vec3 d = p - q;
        const float len = glm::length(d);
        return len <= radius ? p : q + d * (radius / len);
    }
    }
    return p;
}

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment with no length is a point, and the projection below would divide by zero.
    if (len2 < 1e-12f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

// Finds the best s on the first segment, derives t on the second, then solves s again if t had to
// be clamped. Segments with almost no length are handled apart, as a or e would be a zero divisor.
float SegmentSegmentClosest(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) {
        c1 = p1;
        c2 = p2;
        return glm::length(c1 - c2);
    }
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments, such as two upright capsules, have no single best s, so it starts
            // at 0 and the clamps below settle it. With heights 0 to 2 and 3 to 5, t comes out as
            // -1.5, is clamped to 0, and s becomes 1: top against bottom.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return glm::length(c1 - c2);
}

// d must be a unit vector, as RaySphereEntry relies on it and the result is compared with
// maxDistance. A ray starting inside the shape, or within kEps of it, reports no hit. hit is
// written only on success.
bool RayShape(const Vec3& o, const Vec3& d, float maxDistance, const WorldShape& s, ShapeRayHit& hit) {
    if (s.ContainsPoint(o)) return false;
    float best = INFINITY;
    Vec3 normal(0);
    switch (s.kind) {
    case ShapeKind::Box: {
        float t0, t1;
        int axis;
        // The true faces give the distance; the thickened ones only catch
        // rays that graze a face (along the ground under a wall).
        if ((!SlabInterval(s, o, d, t0, t1, axis, 0) || t1 < 0 || axis < 0) &&
            (!SlabInterval(s, o, d, t0, t1, axis) || t1 < 0 || axis < 0))
            return false;
        best = std::max(t0, 0.f);
        // A ray moving along +axis came in through the negative face, so the normal is flipped to
        // face the ray.
        const float along = glm::dot(d, s.axis[axis]);
        normal = along > 0 ? -s.axis[axis] : s.axis[axis];
        break;
    }
    case ShapeKind::Sphere: {
        float t;
        if (!RaySphereEntry(o, d, s.center, s.radius, t)) return false;
        best = t;
        normal = glm::normalize(o + d * t - s.center);
        break;
    }
    case ShapeKind::Capsule: {
        const Vec3 a = s.segmentA(), b = s.segmentB();
        // The side wall, where it lies between the two end spheres.
        const Vec2 dxz(d.x, d.z), m(o.x - s.center.x, o.z - s.center.z);
        // A sloping ray has a ground part shorter than 1, so the quadratic keeps qa as its leading
        // factor and t still measures along d. A vertical ray cannot cross the side wall and is
        // left to the end spheres.
        const float qa = glm::dot(dxz, dxz);
        if (qa > 1e-12f) {
            const float qb = glm::dot(m, dxz), qc = glm::dot(m, m) - s.radius * s.radius;
            const float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                const float t = (-qb - std::sqrt(disc)) / qa;
                const float y = o.y + d.y * t;
                // The height test relies on segmentA being the lower end. Beyond the segment the
                // infinite cylinder is not part of the capsule.
                if (t >= 0 && y >= a.y && y <= b.y && t < best) {
                    best = t;
                    const Vec3 p = o + d * t;
                    normal = glm::normalize(Vec3(p.x - s.center.x, 0, p.z - s.center.z));
                }
            }
        }
        // The entry into the whole capsule is the earliest entry into any of its parts, so a
        // sphere replaces the wall's hit only when nearer.
        for (const Vec3& c : {a, b}) {
            float t;
            if (RaySphereEntry(o, d, c, s.radius, t) && t < best) {
                best = t;
                normal = glm::normalize(o + d * t - c);
            }
        }
        if (!std::isfinite(best)) return false;
        break;
    }
    }
    if (best > maxDistance) return false;
    hit.distance = best;
    hit.point = o + d * best;
    hit.normal = normal;
    return true;
}

bool OverlapShapes(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) return BoxBox(a, b);
    // Swapping puts the box first. It recurses just once, because two boxes were dealt with above.
    if (b.kind == ShapeKind::Box) return OverlapShapes(b, a);
    if (a.kind == ShapeKind::Box) {
        const float toCenter = glm::length(a.ClosestPoint(b.center) - b.center);
        if (b.kind == ShapeKind::Sphere) return toCenter <= b.radius + kEps;
        // The sphere around the whole capsule is out of reach, so the segment search can be
        // skipped.
        if (toCenter > b.halfSegment + b.radius + kEps) return false;
        Vec3 p, q;
        return SegmentBoxClosest(a, b.segmentA(), b.segmentB(), p, q) <= b.radius + kEps;
    }
    // Spheres are capsules with no segment.
    Vec3 p, q;
    return SegmentSegmentClosest(a.segmentA(), a.segmentB(), b.segmentA(), b.segmentB(), p, q) <=
           a.radius + b.radius + kEps;
}

// On success, normal points from s towards the capsule and depth is how far to move the capsule
// along it. Unlike OverlapShapes, the result is not symmetric in its arguments: the first must be
// the capsule or sphere to be pushed.
bool CapsulePenetration(const WorldShape& cap, const WorldShape& s, Penetration& out) {
    const Vec3 a = cap.segmentA(), b = cap.segmentB();
    if (s.kind == ShapeKind::Box) {
        // Most neighbours are not touched at all: the capsule's bounding
        // sphere settles them before the segment search.
        if (glm::length(s.ClosestPoint(cap.center) - cap.center) > cap.halfSegment + cap.radius) return false;
        Vec3 p, q;
        const float dist = SegmentBoxClosest(s, a, b, p, q);
        if (dist > 1e-6f) return FromSeparation(p - q, dist, cap.radius, out);
        // The capsule's core is inside the box: leave by the nearest face.
        const Vec3 l = ToLocal(s, p);
        int best = 0;
        float bestGap = INFINITY;
        for (int i = 0; i < 3; ++i) {
            // The smallest gap marks the nearest face. With a half extent of 2 and l at 1.9 the
            // gap is 0.1, and a radius of 0.5 makes the depth 0.6.
            const float gap = s.half[i] - std::fabs(l[i]);
            if (gap < bestGap) {
                bestGap = gap;
                best = i;
            }
        }
        out.normal = l[best] >= 0 ? s.axis[best] : -s.axis[best];
        out.depth = bestGap + cap.radius;
        return true;
    }
    Vec3 p, q;
    // A sphere takes part as a segment without length, so one call covers both remaining kinds.
    const float dist = SegmentSegmentClosest(a, b, s.segmentA(), s.segmentB(), p, q);
    return FromSeparation(p - q, dist, cap.radius + s.radius, out);
}

}  // namespace engine
