// One animation hook on an animated model: the sword model's clip event
// "ChangeAniSetInt" puts the hero's "Atk" back to the sword's idle (20).
// Touches only its own object's animator.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

class PlayerAniControl : public engine::Component {
public:
    engine::ComponentRef<engine::Animator> m_Animator;

    void OnCreate() override;
    void ChangeAniSetInt();
};
