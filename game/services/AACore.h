// Host of the start-up gate: on Init (a boot action) it builds the analytics
// and the login templates under itself; the login bridge then logs in and
// runs the play-time check. Lives on a boot-scene object kept across scene
// loads; owns the "cannot play" panel set in the scene. Never opens the
// game's services when m_HasAA is off.
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

class AACore : public engine::Component {
public:
    static AACore* Instance;

    bool m_Certified = false;
    std::string m_UserId;
    engine::ObjectRef m_ClosePanel;
    bool m_HasAA = false;
    engine::ObjectRef m_CloseBtn;

    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;
    void OnDestroy() override;

    // Builds the service templates once; later calls change nothing.
    void Init();
    bool initialised() const { return m_Inited; }
    // The check held the player back: tell them and offer the way out.
    void ShowClosePanel();

private:
    bool m_Inited = false;
};
