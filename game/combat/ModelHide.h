// Plays a model's "fire" animation each second the model is in the run
// camera's view. The animator is added on creation with the template's
// controller. Owns the animator it adds (as a component of its object).
#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class ModelHide : public engine::Component {
public:
    engine::ComponentRef<engine::Animator> animator;
    std::string ac;  // resource path of the animation controller
    float timecheck = 1;

    void Tick(float dt);

    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;
    void OnUpdate() override;
};
