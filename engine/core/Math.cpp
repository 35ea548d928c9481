/*
 * Converts between Euler degrees and quaternions, and holds small float helpers for directions and
 * steps. QuatFromEuler and EulerFromQuat rely on one axis order, so a change to either must be
 * mirrored in the other. Vectors too short to give a direction yield a fixed result instead of a
 * division by almost zero.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace engine {

Quat QuatFromEuler(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x * kDegToRad, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(d.y * kDegToRad, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(d.z * kDegToRad, Vec3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to 360 itself; folding the top sliver to 0 keeps
    // the result below 360.
    if (r >= 359.9995f) r = 0;
    return r;
}

Vec3 EulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read x from m[2][1] (row 1, col 2).
    const glm::mat3 m = glm::mat3_cast(q);
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(glm::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything on yaw.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Yaw and roll turn about the same line here, so only their mix survives: pitch 90, yaw
        // 50, roll 20 comes back as 90, 30, 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return Vec3(Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-8f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * kDegToRad, axis / len);
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    const float len = glm::length(forwardIn);
    if (len < 1e-8f) return Quat(1, 0, 0, 0);
    const Vec3 f = forwardIn / len;
    Vec3 r = glm::cross(upIn, f);
    // Up parallel to forward gives no right vector, so z stands in for up; if forward lies on z as
    // well, x is taken as right.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float AngleBetween(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-8f || lb < 1e-8f) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    return std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRadToDeg;
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target exactly prevents overshoot: 0 to 10 by 3 goes 3, 6, 9, 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

double RoundHalfEven(double v) { return std::nearbyint(v); }

float DistanceXZ(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

Vec3 Normalized(const Vec3& v) {
    const float len = glm::length(v);
    return len < 1e-8f ? Vec3(0) : v / len;
}

}  // namespace engine
