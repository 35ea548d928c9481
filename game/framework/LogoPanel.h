// The logo scene's one component: fades the logo (the image on its first
// child) in, plays the logo sound when the short fade ends, and loads the
// boot scene "initpanel" when the long one does. Owns the logo sound and
// the remote settings document it may fetch.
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
    // The remote settings document, once a fetch has brought one.
    std::string jsond;

    // {"time": s, "Bgtime": s, "m_Audio": "sound/..."}
    void Load(const nlohmann::json& props, engine::LoadContext& ctx) override;
    void OnCreate() override;

    // Fetches the remote settings document (RemoteSettings::Endpoint) over
    // several frames, sets the watch-ad period from it and loads
    // "initpanel"; a failed request or a bad document is logged and loads
    // nothing. The logo starts it only under --test-remote-settings, so the
    // period stays 0 in play.
    engine::Routine GetText();
};
