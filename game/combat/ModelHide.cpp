/*
 * Replays an animation on a one-second countdown, skipping the turns when the model is out of
 * view.
 */
#include "game/combat/ModelHide.h"

#include "engine/anim/AnimController.h"
#include "engine/core/Time.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/CameraTaget.h"

void ModelHide::Load(const nlohmann::json& props, engine::LoadContext&) { ac = engine::json::GetString(props, "ac", ac); }

void ModelHide::OnCreate() {
    engine::Animator* a = gameObject()->GetComponent<engine::Animator>();
    // An animator already on the object is reused, so a second one is never added.
    if (!a) a = gameObject()->AddComponent<engine::Animator>();
    if (!ac.empty())
        if (auto controller = engine::AnimController::Load(ac)) a->SetController(controller);
    animator = a;
}

void ModelHide::OnUpdate() { Tick(engine::Time::deltaTime); }

void ModelHide::Tick(float dt) {
    timecheck -= dt;
    if (timecheck >= 0) return;
    // Reset before the view test, so a model out of view is tested again only a second later.
    timecheck = 1;
    if (!CameraTaget::CheckInView(gameObject()->transform().position())) return;
    if (engine::Animator* a = animator.Get()) a->Play("fire", 0, 0);
}
