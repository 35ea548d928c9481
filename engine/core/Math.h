// Vector, quaternion and angle helpers on glm. World space is y up with the
// ground on x/z; +z is forward and +x is right, angles are degrees, and Euler
// angles apply z, then x, then y (yaw last), so yaw turns +z toward +x.
#pragma once
#define GLM_FORCE_XYZW_ONLY
#include <bit>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

Quat QuatFromEuler(const Vec3& degrees);
// Euler degrees in [0, 360) for each axis.
Vec3 EulerFromQuat(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up`
// as possible; identity for a zero direction.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped to [0, 1]
// Unsigned angle between two vectors, degrees.
float AngleBetween(const Vec3& a, const Vec3& b);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped
float MoveTowards(float current, float target, float maxDelta);
// Round to the nearest integer, halves to even.
double RoundHalfEven(double v);
float DistanceXZ(const Vec3& a, const Vec3& b);
Vec3 Normalized(const Vec3& v);  // zero stays zero

// Equal to the bit: unlike ==, a zero that turned negative counts as a change
// and a NaN equals itself.
template <glm::length_t N>
bool SameBits(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    for (glm::length_t i = 0; i < N; ++i)
        if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
    return true;
}

}  // namespace engine
