/*
 * Lets an animation clip set the animator's "Atk" integer to 20 through its "ChangeAniSetInt"
 * event; without an animator at creation nothing is hooked up.
 */
#include "game/combat/PlayerAniControl.h"

#include "engine/scene/SceneObject.h"

void PlayerAniControl::OnCreate() {
    m_Animator = gameObject()->GetComponent<engine::Animator>();
    if (engine::Animator* a = m_Animator.Get())
        a->SetEventHandler("ChangeAniSetInt", [this](const engine::AnimEvent&) { ChangeAniSetInt(); });
}

void PlayerAniControl::ChangeAniSetInt() {
    if (engine::Animator* a = m_Animator.Get()) a->SetInteger("Atk", 20);
}
