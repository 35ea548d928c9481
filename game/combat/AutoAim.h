// Automatic aiming: each frame of play picks the nearest living enemy in
// range that no obstacle hides, for the hero to turn toward, and tells the
// HUD whether there is a target. One instance for the process; holds the
// current target only until the next search, never beyond it.
#pragma once
#include "engine/core/Math.h"

class EnemyObj;
namespace engine {
class Transform;
}

class AutoAim {
public:
    // Range of the search while the operation tutorial runs.
    static constexpr float kGuideRange = 6;
    static constexpr float kNoTarget = 1000;

    static AutoAim* Instance();
    static AutoAim* instance;

    void ClearTargetData();
    void SetTargetData(EnemyObj* obj, float dis);
    // Searches around `searcher`; true when a target was found.
    bool SearchTarget(const engine::Vec3& searcher);
    bool SearchTarget(const engine::Transform* searcher);
    static bool InAttackRange(float attckRange, float dis) { return attckRange >= dis; }
    bool IsBlock(const engine::Vec3& startPos, const engine::Vec3& endPos, int layer = 0);
    void ChangeFireTargetsSym(bool hasTarget);
    void CheckAttackGuideResume();
    void AttackGuideResume();
    void DebugInfo();
    // The per-frame step (run while play runs).
    void Update();

    EnemyObj* m_CurTarget = nullptr;
    engine::Vec3 m_CurTargetPos{0};
    float m_CurDis = kNoTarget;
    int m_FrameFre = 2;
    int m_CurFrame = 0;
    bool m_EnableLineCast = true;
    bool hitInfo = false;  // the last line cast met an obstacle
};
