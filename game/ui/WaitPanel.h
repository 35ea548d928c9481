// The busy overlay shown while a video or a login is under way: a spinner
// "waiticon" turning one full turn every half second, for ever.
#pragma once
#include "engine/tween/Tween.h"
#include "game/ui/HudBase.h"

class WaitPanel : public HudBase {
public:
    void BindElement() override;

private:
    engine::Tween m_spin;
};
