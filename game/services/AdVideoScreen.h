// The stand-in video drawn over everything while the local video network
// plays one: a dark screen, a countdown and a skip button that forfeits the
// reward. Only reads the network's state; never pays or closes anything.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

class AdVideoScreen : public engine::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::ComponentRef<engine::Canvas> m_Canvas;
    engine::ComponentRef<engine::Text> m_Countdown;
    engine::ObjectRef m_Spinner;
    int m_Shown = -1;
};
