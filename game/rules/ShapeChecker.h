// Area shapes laid on the ground for the effect rules: a circle around a
// point, or a rectangle, triangle or fan pointing along a rotation. A checker
// holds one shape's sizes, centre and rotation and says whether a scene
// object stands inside it. Heights never matter. A checker never owns its
// target or its effect.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}
struct Effect;

enum class ShapeType : int32_t { None = 0, Rectangle = 1, Circle = 2, Triangle = 3, Fanshaped = 4, Sector = 5, Ring = 6 };

// The geometry, flattened to the ground plane by the callers.
namespace RangeCheck {
bool CircleCheck(const engine::Vec3& center, const engine::Vec3& point, float distance);
bool RectangleCheck(const engine::Vec3& center, const engine::Quat& rotation, const engine::Vec3& point, float distance,
                    float halfWidth);
bool TriangleCheck(const engine::Vec3& center, const engine::Quat& rotation, const engine::Vec3& point, float distance,
                   float halfWidth);
bool FanshapedCheck(const engine::Vec3& center, const engine::Quat& rotation, const engine::Vec3& point, float distance,
                    float halfAngle);
// Barycentric test; points on an edge are inside, a flat triangle holds nothing.
bool IsPointInTriangle(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c, const engine::Vec3& p);
engine::Vec3 NormalizePosition(const engine::Vec3& position, float height);
}  // namespace RangeCheck

class BaseShapeChecker {
public:
    virtual ~BaseShapeChecker() = default;

    void Init(const engine::Vec3& pos, const engine::Quat& rot, std::function<void(bool)> cb, const Effect* owner);
    void SetPosAndRot(const engine::Vec3& pos, const engine::Quat& rot);

    virtual void InitShapeData() {}
    virtual void DrawOutLine() {}
    // Tests `target` (or a bare point, see CheckPoint) into checkOutCome.
    virtual void Check() {}
    void HandleOutCome();

    // Tests a ground point without a scene object (the hero's position).
    bool CheckPoint(const engine::Vec3& p);

    engine::Vec3 centerPos{0};
    engine::Quat rotation{1, 0, 0, 0};
    engine::SceneObject* target = nullptr;
    engine::Vec3 offset{0};
    std::function<void(bool)> callBack;
    bool autoCheck = false;
    bool checkOutCome = false;
    const Effect* effect = nullptr;

protected:
    // Centre with the offset, and the tested point, both on the ground.
    engine::Vec3 Center() const;
    bool TargetPoint(engine::Vec3& p) const;
    virtual bool Inside(const engine::Vec3& p) const { return false; }
    void CheckInside();
    void CopyOffset();

private:
    bool m_HasPoint = false;
    engine::Vec3 m_Point{0};
};

class CircleChecker : public BaseShapeChecker {
public:
    void InitShapeData() override;
    void Check() override { CheckInside(); }
    float distance = 0;

protected:
    bool Inside(const engine::Vec3& p) const override;
};

class RectangleChecker : public BaseShapeChecker {
public:
    void InitShapeData() override;
    void Check() override { CheckInside(); }
    float distance = 0, halfWidth = 0;

protected:
    bool Inside(const engine::Vec3& p) const override;
};

class TriangleChecker : public BaseShapeChecker {
public:
    void InitShapeData() override;
    void Check() override { CheckInside(); }
    float distance = 0, halfWidth = 0;

protected:
    bool Inside(const engine::Vec3& p) const override;
};

class FanshapedChecker : public BaseShapeChecker {
public:
    void InitShapeData() override;
    void Check() override { CheckInside(); }
    float distance = 0, halfAngle = 0;

protected:
    bool Inside(const engine::Vec3& p) const override;
};

// The checker of an effect's RangeSelector (1-4); none for 0 or any other.
std::unique_ptr<BaseShapeChecker> MakeShapeChecker(int32_t rangeSelector);
