/*
 * Runs the logo scene on two fades of the same image, started together in OnCreate: one ends by
 * playing the sound, the other by loading the next scene. Load must have read the durations and
 * the clip before that. GetText is an optional routine beside the fades that stores a fetched
 * setting and then loads the same scene.
 */
#include "game/framework/LogoPanel.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/net/HttpGet.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Image.h"
#include "game/framework/RemoteSettings.h"

void LogoPanel::Load(const nlohmann::json& props, engine::LoadContext&) {
    // The member's current value is passed as the fallback, so a missing key keeps the header's
    // default.
    time = engine::json::GetFloat(props, "time", time);
    Bgtime = engine::json::GetFloat(props, "Bgtime", Bgtime);
    const std::string clip = engine::json::GetString(props, "m_Audio");
    // Without a clip name m_Audio stays null, and the fade's callback tests for that.
    if (!clip.empty()) {
        m_Audio = std::make_unique<engine::AudioSource>();
        m_Audio->SetClip(engine::AudioSystem::LoadClip(clip));
    }
}

void LogoPanel::OnCreate() {
    engine::SceneObject* first = gameObject()->child(0);
    engine::Image* logo = first ? first->GetComponent<engine::Image>() : nullptr;
    if (!logo) {
        // Nothing to fade: go straight on rather than hang on a black screen.
        engine::Log::Error("logo scene: the first child has no image");
        engine::SceneManager::LoadScene("initpanel");
        return;
    }
    // With the defaults the sound starts at 0.6 s and the scene changes at 1.0 s.
    engine::Tweens::FadeTo(*logo, 1.0f, Bgtime).SetEase(engine::Ease::Linear).OnComplete([] {
        engine::SceneManager::LoadScene("initpanel");
    });
    // The callback holds a reference it can check, not `this`, because the panel may be gone when
    // the fade ends.
    engine::ComponentRef<LogoPanel> self(this);
    if (RemoteSettings::fetchOnLogo) engine::Routines::Start(GetText(), gameObject()->ref());
    engine::Tweens::FadeTo(*logo, 1.0f, time).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (LogoPanel* p = self.Get(); p && p->m_Audio) p->m_Audio->Play();
    });
}

engine::Routine LogoPanel::GetText() {
    engine::HttpGet request(RemoteSettings::Endpoint());
    // `request` lives in the coroutine's frame, so the captured reference stays valid while the
    // routine is suspended.
    co_await engine::Wait::Until([&request] { return request.Done(); });
    if (!request.Succeeded()) {
        engine::Log::Error("remote settings: " + request.Error());
        co_return;
    }
    jsond = request.Text();
    std::string why;
    const std::optional<int32_t> period = RemoteSettings::ReadIsChosen(jsond, &why);
    // Tests whether a value is present, not whether it is nonzero: a period of 0 would still be
    // stored.
    if (!period) {
        engine::Log::Error("remote settings: " + why);
        co_return;
    }
    RemoteSettings::isChosen = *period;
    engine::Log::Info("remote settings: isChosen " + std::to_string(*period));
    engine::SceneManager::LoadScene("initpanel");
}
