// The logo scene's one component: fades the logo (the image on its first
// child) in, plays the logo sound when the short fade ends, and loads the
// boot scene "initpanel" when the long one does. Owns the logo sound.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

class LogoPanel : public engine::Component {
public:
    std::unique_ptr<engine::AudioSource> m_Audio;
    float time = 0.6f;
    float Bgtime = 1.0f;
    // The remote settings text, when a fetch ever succeeds.
    std::string jsond;

    // {"time": s, "Bgtime": s, "m_Audio": "sound/..."}
    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;

    // Remote settings: the game ships without an endpoint, so the fetch fails,
    // is logged and loads nothing. The logo never starts it.
    engine::Routine GetText();
};
