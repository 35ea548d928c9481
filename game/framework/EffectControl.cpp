/*
 * Forwards each start or stop to the function plugged into its hook; with a null object or an
 * unset hook the call does nothing.
 */
#include "game/framework/EffectControl.h"

#include "engine/scene/SceneObject.h"

EffectControl::Fn EffectControl::PlayHook = nullptr;
EffectControl::Fn EffectControl::StopHook = nullptr;

void EffectControl::Play(engine::SceneObject* obj) {
    if (!obj) return;
    if (PlayHook) PlayHook(obj);
}

void EffectControl::Stop(engine::SceneObject* obj) {
    if (!obj) return;
    if (StopHook) StopHook(obj);
}
