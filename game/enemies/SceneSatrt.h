// The start-up object of every level scene: sets the level state up as the
// scene is created. Owns nothing.
#pragma once
#include "engine/scene/Component.h"

class SceneSatrt : public engine::Component {
public:
    void OnCreate() override;
};
