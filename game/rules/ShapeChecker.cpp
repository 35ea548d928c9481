/*
 * Tests whether a point lies in a circle, strip, triangle or fan. MakeShapeChecker creates the
 * checker and Init gives it a centre, a rotation and the effect's sizes. Check or CheckPoint then
 * flattens the tested point and asks the shape's Inside, which calls the matching RangeCheck
 * function. The answer stays in checkOutCome, from where HandleOutCome hands it to the callback.
 */
#include "game/rules/ShapeChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "game/rules/Effect.h"

using engine::Quat;
using engine::Vec3;

namespace RangeCheck {
namespace {
// Local +Z is the facing and +X the right side, so an identity rotation looks along world +Z.
Vec3 Forward(const Quat& q) { return q * Vec3(0, 0, 1); }
Vec3 Right(const Quat& q) { return q * Vec3(1, 0, 0); }
}  // namespace

Vec3 NormalizePosition(const Vec3& position, float height) { return Vec3(position.x, height, position.z); }

bool CircleCheck(const Vec3& center, const Vec3& point, float distance) {
    return glm::length(point - center) <= distance;
}

bool RectangleCheck(const Vec3& center, const Quat& rotation, const Vec3& point, float distance, float halfWidth) {
    const Vec3 d = point - center;
    // This is how far ahead the point lies. Facing +Z with distance 5 and halfWidth 1, (1, 0, 5)
    // is inside, while the centre itself and anything behind it are not.
    const float a = glm::dot(d, Forward(rotation));
    // The strip starts at the centre and runs forward only.
    return a > 0 && a <= distance && std::fabs(glm::dot(d, Right(rotation))) <= halfWidth;
}

bool IsPointInTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& p) {
    const Vec3 e = c - a, f = b - a, w = p - a;
    const float ee = glm::dot(e, e), ef = glm::dot(e, f), ew = glm::dot(e, w);
    const float ff = glm::dot(f, f), fw = glm::dot(f, w);
    const float det = ff * ee - ef * ef;
    if (det == 0) return false;  // flat: no area, nothing inside
    const float k = 1.0f / det;
    // s and t are the shares of the sides a-b and a-c needed to reach p. With a at the origin, b
    // (0, 0, 4) and c (4, 0, 0), the point (1, 0, 1) gives 0.25 each and is inside; (3, 0, 3)
    // gives 0.75 each, and the sum of 1.5 puts it outside.
    const float s = (ee * fw - ef * ew) * k;
    const float t = (ff * ew - ef * fw) * k;
    return s >= 0 && s <= 1 && t >= 0 && t <= 1 && s + t <= 1;
}

bool TriangleCheck(const Vec3& center, const Quat& rotation, const Vec3& point, float distance, float halfWidth) {
    const Vec3 f = Forward(rotation), r = Right(rotation);
    // The base runs through the centre and the tip lies ahead, so the width shrinks to nothing at
    // full distance. Unlike the strip, the centre counts as inside.
    const Vec3 a = center - r * halfWidth;
    const Vec3 b = center + f * distance;
    const Vec3 c = center + r * halfWidth;
    return IsPointInTriangle(a, b, c, point);
}

bool FanshapedCheck(const Vec3& center, const Quat& rotation, const Vec3& point, float distance, float halfAngle) {
    const Vec3 d = point - center;
    const float len = glm::length(d);
    if (len > distance) return false;
    // At the very centre there is no direction: count it as square to the facing.
    float degrees = 90.0f;
    // Rounding can push the dot product just past 1, where acos gives NaN and a point straight
    // ahead would fail; the clamp prevents that. Facing +Z with distance 5 and halfAngle 45, (3,
    // 0, 4) is at about 37 degrees and inside, (4, 0, 3) at about 53 and outside.
    if (len > 0) degrees = std::acos(std::clamp(glm::dot(d / len, Forward(rotation)), -1.0f, 1.0f)) * 57.29578f;
    return degrees <= halfAngle;
}
}  // namespace RangeCheck

void BaseShapeChecker::Init(const Vec3& pos, const Quat& rot, std::function<void(bool)> cb, const Effect* owner) {
    centerPos = pos;
    rotation = rot;
    callBack = std::move(cb);
    // The effect must be set before InitShapeData, which reads its sizes and offset.
    effect = owner;
    InitShapeData();
}

void BaseShapeChecker::SetPosAndRot(const Vec3& pos, const Quat& rot) {
    centerPos = pos;
    rotation = rot;
}

// Reports the last stored result without testing again, so a check has to come first.
void BaseShapeChecker::HandleOutCome() {
    if (callBack) callBack(checkOutCome);
}

bool BaseShapeChecker::CheckPoint(const Vec3& p) {
    // While this flag is set, TargetPoint uses the bare point instead of the target. It is cleared
    // afterwards so that the next plain Check tests the restored target.
    m_HasPoint = true;
    m_Point = p;
    engine::SceneObject* keep = target;
    target = nullptr;
    Check();
    target = keep;
    m_HasPoint = false;
    return checkOutCome;
}

Vec3 BaseShapeChecker::Center() const {
    // The offset is added along the world axes and does not turn with the rotation.
    return Vec3(centerPos.x + offset.x, offset.y, centerPos.z + offset.z);
}

bool BaseShapeChecker::TargetPoint(Vec3& p) const {
    if (m_HasPoint) {
        p = RangeCheck::NormalizePosition(m_Point, 0);
        return true;
    }
    if (!target) return false;
    p = RangeCheck::NormalizePosition(target->transform().position(), 0);
    return true;
}

void BaseShapeChecker::CheckInside() {
    Vec3 p;
    // Without a target or point the result is false, and Inside never sees the unset p.
    checkOutCome = TargetPoint(p) && Inside(p);
}

void BaseShapeChecker::CopyOffset() { offset = effect ? effect->selectorOffset : Vec3(0); }

void CircleChecker::InitShapeData() {
    const auto* s = effect ? &effect->selectorData : nullptr;
    // With no size data the old distance stays; on a new checker that is 0.
    if (s && s->size() >= 1) distance = (*s)[0];
    CopyOffset();
}

bool CircleChecker::Inside(const Vec3& p) const { return RangeCheck::CircleCheck(Center(), p, distance); }

void RectangleChecker::InitShapeData() {
    const auto* s = effect ? &effect->selectorData : nullptr;
    if (s && s->size() >= 2) {
        distance = (*s)[0];
        // The data holds the full width: 10 and 4 give a distance of 10 and 2 to each side.
        halfWidth = (*s)[1] / 2;
    }
    CopyOffset();
}

bool RectangleChecker::Inside(const Vec3& p) const {
    return RangeCheck::RectangleCheck(Center(), rotation, p, distance, halfWidth);
}

void TriangleChecker::InitShapeData() {
    const auto* s = effect ? &effect->selectorData : nullptr;
    if (s && s->size() >= 2) {
        distance = (*s)[0];
        halfWidth = (*s)[1] / 2;
    }
    CopyOffset();
}

bool TriangleChecker::Inside(const Vec3& p) const {
    return RangeCheck::TriangleCheck(Center(), rotation, p, distance, halfWidth);
}

void FanshapedChecker::InitShapeData() {
    const auto* s = effect ? &effect->selectorData : nullptr;
    if (s && s->size() >= 2) {
        distance = (*s)[0];
        // The data holds the full opening in degrees, so 90 reaches 45 to either side of the
        // facing.
        halfAngle = (*s)[1] / 2;
    }
    CopyOffset();
}

bool FanshapedChecker::Inside(const Vec3& p) const {
    return RangeCheck::FanshapedCheck(Center(), rotation, p, distance, halfAngle);
}

std::unique_ptr<BaseShapeChecker> MakeShapeChecker(int32_t rangeSelector) {
    switch (ShapeType(rangeSelector)) {
        case ShapeType::Rectangle: return std::make_unique<RectangleChecker>();
        case ShapeType::Circle: return std::make_unique<CircleChecker>();
        case ShapeType::Triangle: return std::make_unique<TriangleChecker>();
        case ShapeType::Fanshaped: return std::make_unique<FanshapedChecker>();
        // Values without a case, 5 and 6 among them, end here, so callers must test for null.
        default: return nullptr;
    }
}
