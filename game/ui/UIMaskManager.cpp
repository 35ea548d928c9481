/*
 * Gathers the graphics below a list and records the list's world rectangle. Load reads the timing
 * options: OnCreate acts when isEnable is false, OnEnable when it is true, and isDelay postpones
 * the work by delayTime. Each of these routes ends in SetMask, while AddNewItem adds later content
 * without measuring the area again.
 */
#include "game/ui/UIMaskManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/SceneTweens.h"
#include "engine/tween/TweenManager.h"

void UIMaskManager::Load(const nlohmann::json& props, engine::LoadContext& ctx) {
    isStart = engine::json::GetBool(props, "isStart", isStart);
    isEnable = engine::json::GetBool(props, "isEnable", isEnable);
    isDelay = engine::json::GetBool(props, "isDelay", isDelay);
    delayTime = engine::json::GetFloat(props, "delayTime", delayTime);
    const std::string at = engine::json::GetString(props, "m_rectTrans");
    if (!at.empty())
        ctx.ResolveObject(at, [this](engine::SceneObject* o) { m_rectTrans = engine::RectTransform::Of(o); });
}

void UIMaskManager::Collect(engine::SceneObject* obj) {
    if (!obj) return;
    std::vector<engine::Graphic*> found;
    obj->GetComponentsInChildren(found, true);
    for (engine::Graphic* g : found) {
        // SetMask can run many times, for instance on each enable, so graphics already in the list
        // are skipped.
        const bool known = std::any_of(m_materialList.begin(), m_materialList.end(),
                                       [g](const auto& r) { return r.Get() == g; });
        if (!known) m_materialList.emplace_back(g);
    }
}

void UIMaskManager::SetMask() {
    if (!m_rectTrans) m_rectTrans = engine::RectTransform::Of(gameObject());
    Collect(gameObject()->child(0));
    if (engine::RectTransform* rt = m_rectTrans.Get()) {
        // Corners 0 and 2 are opposite each other: (1, 2) and (5, 8) give the area (1, 2, 5, 8).
        // Without a rectangle the previous area stays, yet the count below still rises.
        const auto c = rt->GetWorldCorners();
        m_Area = engine::Vec4(c[0].x, c[0].y, c[2].x, c[2].y);
    }
    ++m_applyCount;
}

void UIMaskManager::AddNewItem(engine::SceneObject* obj) {
    Collect(obj);
    ++m_applyCount;
}

void UIMaskManager::Schedule() {
    // The delayed call holds a handle instead of a raw pointer, because the component may be gone
    // when the time is up.
    engine::ComponentRef<UIMaskManager> self(this);
    engine::TweenManager::DelayedCall(delayTime, [self] {
        if (UIMaskManager* m = self.Get()) m->SetMask();
    }).SetTarget(gameObject()->id(), &engine::Tweens::ObjectAlive);
}

void UIMaskManager::OnCreate() {
    if (isEnable) return;
    if (isDelay) {
        Schedule();
        // With both flags set the mask is applied twice, now and again after the delay. Without
        // isDelay, isStart has no effect.
        if (isStart) SetMask();
    } else {
        SetMask();
    }
}

void UIMaskManager::OnEnable() {
    if (!isEnable) return;
    if (isDelay)
        Schedule();
    else
        SetMask();
}
