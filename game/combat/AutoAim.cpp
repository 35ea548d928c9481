/*
 * Keeps the current aim target and renews it by searching the shared enemy list for the nearest
 * one. In auto-aim mode Update searches from the hero and broadcasts the outcome, then lets a
 * waiting tutorial go on once there is a target. In other fire modes Update searches only while
 * that tutorial waits. The tutorial is reached through optional hooks, each tested for null before
 * it is called.
 */
#include "game/combat/AutoAim.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/FireCore.h"
#include "game/combat/PlayerCtrl.h"
#include "game/combat/WeaponTargets.h"
#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/profile/UserData.h"

AutoAim* AutoAim::instance = nullptr;

// A pointer already set in instance is kept; the static object only fills in for null.
AutoAim* AutoAim::Instance() {
    static AutoAim the;
    if (!instance) instance = &the;
    return instance;
}

// m_CurTargetPos keeps its old value, so it means something only while m_CurTarget is set.
void AutoAim::ClearTargetData() {
    m_CurTarget = nullptr;
    m_CurDis = kNoTarget;
}

void AutoAim::SetTargetData(EnemyObj* obj, float dis) {
    m_CurTarget = obj;
    m_CurDis = dis;
}

bool AutoAim::IsBlock(const engine::Vec3& startPos, const engine::Vec3& endPos, int) {
    hitInfo = WeaponTargets::WallBetween(startPos, endPos);
    return hitInfo;
}

bool AutoAim::SearchTarget(const engine::Transform* searcher) {
    if (!searcher) {
        ClearTargetData();
        return false;
    }
    return SearchTarget(searcher->position());
}

bool AutoAim::SearchTarget(const engine::Vec3& from) {
    ClearTargetData();
    const bool guide = WeaponTargets::GuideRunning && WeaponTargets::GuideRunning();
    // Without a profile the range is 0, which leaves nothing to aim at except an enemy exactly on
    // the spot.
    const float R = guide ? kGuideRange : (UserData::instance ? UserData::instance->CurrentAtkRange() : 0.0f);
    float best = kNoTarget;
    const WeaponTargets::Target* found = nullptr;
    for (const auto& t : WeaponTargets::Enemies()) {
        const float d = glm::length(t.pos - from);
        // best shrinks with each enemy taken: at range 8, enemies at 7, 5 and 6 in list order give
        // 7, then 5, and 6 is passed over. On equal distances the earlier one stays.
        if (!(d <= R && d < best)) continue;
        // The dying are no target, nor what a wall hides.
        if (!WeaponTargets::Alive(t.obj)) continue;
        // The line cast comes last, so it is spent only on a living enemy nearer than the best so
        // far.
        if (m_EnableLineCast && IsBlock(from, t.pos)) continue;
        best = d;
        found = &t;
    }
    if (!found) return false;
    SetTargetData(found->obj, best);
    m_CurTargetPos = found->pos;
    return true;
}

void AutoAim::ChangeFireTargetsSym(bool hasTarget) {
    Msger::Broadcast(hasTarget ? GMsg::ShowFireTargetSym : GMsg::HideFireTargetSym);
}

void AutoAim::Update() {
    if (FireCore::FireMode == FireMode::AutoAim) {
        if (WeaponTargets::Enemies().empty()) {
            ClearTargetData();
            ChangeFireTargetsSym(false);
            return;
        }
        if (!PlayerCtrl::playcontarl || PlayerCtrl::m_PlayerDie) {
            ClearTargetData();
            return;
        }
        ChangeFireTargetsSym(SearchTarget(PlayerCtrl::GetRealPos()));
    }
    CheckAttackGuideResume();
}

void AutoAim::CheckAttackGuideResume() {
    if (!WeaponTargets::GuideWaitsForAttack || !WeaponTargets::GuideWaitsForAttack()) return;
    // In auto-aim mode Update has just searched; in the others m_CurTarget would be left from an
    // older search.
    if (FireCore::FireMode != FireMode::AutoAim) SearchTarget(PlayerCtrl::GetRealPos());
    if (m_CurTarget) AttackGuideResume();
}

void AutoAim::AttackGuideResume() {
    if (WeaponTargets::GuideAttackResume) WeaponTargets::GuideAttackResume();
}

void AutoAim::DebugInfo() {
    engine::Log::Info(m_CurTarget ? "AutoAim target at distance " + std::to_string(m_CurDis) : "AutoAim no target");
}
