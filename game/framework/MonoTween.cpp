#include "game/framework/MonoTween.h"

#include <algorithm>

#include "engine/core/Time.h"

std::vector<MonoTween*>& TweenCore::monoTweens = *new std::vector<MonoTween*>();
int TweenCore::tweencount = 0;

void TweenCore::AddUpdate(MonoTween* t) {
    monoTweens.push_back(t);
    tweencount = int(monoTweens.size());
}

void TweenCore::RemoveUpdate(MonoTween* t) {
    auto it = std::find(monoTweens.begin(), monoTweens.end(), t);
    if (it != monoTweens.end()) monoTweens.erase(it);
    tweencount = int(monoTweens.size());
}

void TweenCore::Clear() {
    monoTweens.clear();
    tweencount = 0;
}

void TweenCore::Update() {
    // Last first, so a queue that finishes and unregisters does not skip another.
    for (int i = int(monoTweens.size()) - 1; i >= 0; --i) {
        if (i >= int(monoTweens.size())) continue;
        monoTweens[size_t(i)]->Update();
    }
}

void MonoTween::DelayCall(Action a, float dt) { m_steps.push_back({std::move(a), dt}); }

void MonoTween::Start() {
    if (isplay) return;
    isplay = true;
    TweenCore::AddUpdate(this);
    CheckNext();
}

void MonoTween::Kill() {
    // Cleared rather than replaced: the weapon kills its reload queue on
    // every shot, and the steps keep their room.
    m_steps.clear();
    m_next = 0;
    action = nullptr;
    if (isplay) TweenCore::RemoveUpdate(this);
    isplay = false;
}

void MonoTween::Update() {
    if (!isplay) return;
    if (float(engine::Time::time) > actiontime) {
        Action run = std::move(action);
        action = nullptr;
        if (run) run();
        // The step may have killed or restarted this queue.
        if (isplay && !action) CheckNext();
    }
}

void MonoTween::CheckNext() {
    if (m_next >= m_steps.size()) {
        m_steps.clear();
        m_next = 0;
        isplay = false;
        TweenCore::RemoveUpdate(this);
        return;
    }
    Step& next = m_steps[m_next++];
    action = std::move(next.action);
    calltime = float(engine::Time::time);
    actiontime = calltime + next.delay;
}
