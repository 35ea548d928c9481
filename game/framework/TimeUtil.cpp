/*
 * Hands the callback to the tween manager as a delayed call; an empty callback does nothing when
 * due.
 */
#include "game/framework/TimeUtil.h"

#include "engine/tween/TweenManager.h"

engine::Tween TimeUtil::DelayInvoke(std::function<void()> action, float time) {
    return engine::TweenManager::DelayedCall(time, [a = std::move(action)]() mutable {
        if (a) a();
    });
}
